// The boot-loader client against a simulated device that misbehaves: every fault ends the
// download with its result (-1, or -10000 when the device does not come back) and its
// message, within the shortened time-outs, without a hang.
#include "compiler/image/hexwriter.h"
#include "device/cleartosend.h"
#include "device/flasher.h"
#include "device/flashertiming.h"
#include "support/flasherrun.h"
#include "support/hextext.h"
#include "tools/simdevice/simdeviceprocess.h"
#include "tools/simdevice/testimage.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

// Runs the boot-loader client against a SimDeviceProcess started with fault options, either as a
// whole download through runFlasher or as single Flasher queries on a port opened with
// openBootloaderPort. Time-out scale and clear-to-send probe are process-wide settings: init sets
// the scale to a tenth before each test, and cleanup restores 1.0 and removes any probe so nothing
// carries over to the next test. downloadFaults reads rows from downloadFaults_data and checks the
// result and the order of the expected messages. The other slots each provoke one fault and check
// the reply or the error list.
class TestFlasherFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void downloadFaults_data();
    void downloadFaults();
    void notClearToSend();
    void portNotUsable();
    void ptyCountsAsClearToSend();
    void busyBytesRestartTheTimeout();
    void endlessBusyBytesEnd();
    void cutReplies();
    void lateChipIdBeyondItsTimeout();

private:
    // Saves the text under the temporary directory and returns its path; a write failure stops the
    // whole run with qFatal instead of failing a single test.
    QString writeHex(const QString& name, const QByteArray& text);
    // Lives as long as the test object, so the files written in initTestCase stay usable by every
    // later test.
    QTemporaryDir dir;
    // Path of the image written once in initTestCase and shared by the tests that need a valid
    // file.
    QString small;
};

void TestFlasherFaults::initTestCase()
{
    // Turns off debug output of the default logging category while the tests run.
    QLoggingCategory::setFilterRules("default.debug=false");
    QVERIFY(dir.isValid());
    small = writeHex("small.hex", testimage::hexText(0x301F0, 0x200, 7));
}

void TestFlasherFaults::init()
{
    // Time-outs of a tenth: a silent device is given up in 2.5 s instead of 25 s.
    flashertiming::setScale(0.1);
}

void TestFlasherFaults::cleanup()
{
    // Put back after every test, since the scale set in init, or by a test itself, would otherwise
    // hold for the next one.
    flashertiming::setScale(1.0);
    // Removes a probe such as the always-false one in notClearToSend, so later tests check the
    // real port again.
    cleartosend::setProbe(nullptr);
}

QString TestFlasherFaults::writeHex(const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    // A non-zero return from saveHexFile counts as failure.
    if (saveHexFile(path, text) != 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestFlasherFaults::downloadFaults_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("hexPath");
    // When false, the run ends before a download, and downloadFaults then checks neither finished
    // nor result.
    QTest::addColumn<bool>("imageCreated");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("errors");   // among the messages, in this order; " | " between alternatives

    const QString missing = dir.filePath("missing.hex");
    const QString badLine = writeHex("badline.hex", hextext::linear(3) + "\r\n" + hextext::line(0, 0x10, "AB", 1) + "\r\n");
    // 32 bytes from 0x7FF0 cross 0x7FFF: only 0x7FFF - 0x7FF0 + 1 = 16 of them fit, hence "16
    // bytes left" in the expected message.
    const QString overGap = writeHex("overgap.hex", hextext::data(0x7FF0, QByteArray(32, 'x')) + "\r\n");

    QTest::newRow("silent") << QStringList{"--silent"} << small << true << -1
                            << QStringList{"No ACK received (48)", "Device not in update mode"};
    QTest::newRow("refuses with NAK") << QStringList{"--refuse", "0x15"} << small << true << -1
                                      << QStringList{"No ACK received (21)", "Device not in update mode"};
    // The refusal byte is reported as a number: 0x41 appears as 65, and the NAK 0x15 above as 21.
    QTest::newRow("refuses with a letter") << QStringList{"--refuse", "0x41"} << small << true << -1
                                           << QStringList{"No ACK received (65)", "Device not in update mode"};
    // The byte is reported as signed: 200 - 256 gives -56.
    QTest::newRow("refuses with a byte above 0x7F") << QStringList{"--refuse", "200"} << small << true << -1
                                                    << QStringList{"No ACK received (-56)", "Device not in update mode"};
    QTest::newRow("not in update mode") << QStringList{"--not-in-update-mode"} << small << true << -1
                                        << QStringList{"No ACK received (21)", "Device not in update mode"};
    QTest::newRow("wrong checksum on block 5") << QStringList{"--bad-checksum", "5"} << small << true << -1
                                               << QStringList{"No ACK received (21)", "checksum failure at block #5"};
    // Silence is no success, not even from a boot loader that knows no checksum command.
    QTest::newRow("silent during the checksum test") << QStringList{"--silent-on", "0x28"} << small << true << -1
                                                     << QStringList{"No ACK received (48)", "checksum failure at block #5"};
    // The only row that expects -10000 rather than -1.
    QTest::newRow("WaitForDevice slower than 10 s") << QStringList{"--wait-for-device", "600000"} << small << true
                                                    << -10000 << QStringList{"The device did not come back in time"};
    // The acknowledgement of the third record may be lost with the line.
    QTest::newRow("hang-up after 3 records") << QStringList{"--hang-up-after", "3"} << small << true << -1
                                             << QStringList{"No ACK received for DATA | No ACK received for START_ADDRESS"
                                                            " | Can not write to Flash Device: START_ADDRESS"};
    // The device answers with an identifier no image exists for, so no image is created and the
    // result is not compared.
    QTest::newRow("unsupported chip id") << QStringList{"--chip-id", "7"} << small << false << 1
                                         << QStringList{"ERROR: unsupported chip ID (7)"};
    // 256 is reported as 256, not cut to its low byte 0.
    QTest::newRow("chip id 256") << QStringList{"--chip-id", "256"} << small << false << 1
                                 << QStringList{"ERROR: unsupported chip ID (256)"};
    // No options: the device behaves normally and the run ends on the file check.
    QTest::newRow("missing file") << QStringList() << missing << true << -1
                                  << QStringList{"File '" + missing + "' does not exist!"};
    QTest::newRow("bad line") << QStringList() << badLine << true << -1 << QStringList{"line 2: Checksum error!"};
    QTest::newRow("record over the controller's gap")
        << QStringList() << overGap << true << -1
        << QStringList{"line 1: ERROR: data runs over the end of the flash block at 0x07FFF into memory outside the flash "
                       "image (16 bytes left)"};
}

void TestFlasherFaults::downloadFaults()
{
    QFETCH(QStringList, options);
    QFETCH(QString, hexPath);
    QFETCH(bool, imageCreated);
    QFETCH(int, result);
    QFETCH(QStringList, errors);

    SimDeviceProcess device;
    QVERIFY(device.start(options));
    const FlasherRun run = runFlasher(device.slavePath(), hexPath);
    // Stopped as soon as runFlasher returns, so the checks below look at a finished run.
    device.stop();
    // Checked for every row, the missing-file and bad-file rows included.
    QVERIFY(run.portOpened);
    QCOMPARE(run.imageCreated, imageCreated);
    if (imageCreated) {
        QVERIFY(run.finished);
        QCOMPARE(run.result, result);
    }
    // Each expected message is searched from the position after the previous match, so the
    // messages must come in the listed order, with other messages allowed between them.
    int from = 0;
    for (const QString& error : errors) {
        int at = -1;
        for (const QString& alternative : error.split(" | "))
            at = at >= 0 ? at : int(run.errors.indexOf(alternative, from));
        QVERIFY2(at >= 0, qPrintable("missing \"" + error + "\" in: " + run.errors.join(" / ")));
        from = at + 1;
    }
}

void TestFlasherFaults::notClearToSend()
{
    SimDeviceProcess device;
    QVERIFY(device.start());
    // The probe never reports the line clear, so writes are refused before anything reaches the
    // device.
    cleartosend::setProbe([](QSerialPort&) { return false; });

    const FlasherRun run = runFlasher(device.slavePath(), small, 1);
    QVERIFY(run.finished);
    QCOMPARE(run.result, -1);
    QCOMPARE(run.errors, (QStringList{"Can not write to Flash Device", "Device not in update mode"}));

    // The probe stays installed for this second half: creating the image fails at its first
    // command.
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    Flasher flasher(&port);
    QVERIFY(!flasher.createFlashImage(0));
    QCOMPARE(flasher.getErrors(), QStringList{"Failed to send CHIP-ID command"});
}

void TestFlasherFaults::portNotUsable()
{
    // A port that is not open takes no frame: a write mismatch, not an acknowledgement.
    QSerialPort closed;
    Flasher flasher(&closed);
    QVERIFY(!flasher.IsInUpdateMode(25, true));
    QCOMPARE(flasher.getErrors(), QStringList{"Can not write to Flash Device"});

    // A port with a parent cannot move to the download thread: the run refuses to start.
    SimDeviceProcess device;
    QVERIFY(device.start());
    QObject owner;
    // Owned by owner, which deletes it at the end of the test; the parent is what makes the move
    // to the download thread fail.
    auto* port = new QSerialPort(&owner);
    QVERIFY(openBootloaderPort(*port, device.slavePath()));
    Flasher download(port);
    // Creating the image succeeds; only the start of the download thread is refused.
    QVERIFY(download.createFlashImage(1));
    download.setFileName(small);
    // QTest suppresses this Qt warning and fails the test if it is not printed.
    QTest::ignoreMessage(QtWarningMsg, "QObject::moveToThread: Cannot move objects with a parent");
    download.start();
    // Bounded wait, so a hang fails the test instead of blocking it.
    QVERIFY(download.wait(30000));
    QCOMPARE(download.getResult(), -1);
    QCOMPARE(download.getErrors(), QStringList{"run: the serial port is not handed to the download thread"});
    // The port is still in the test thread, so the refused move left it untouched.
    QCOMPARE(port->thread(), QThread::currentThread());
}

void TestFlasherFaults::ptyCountsAsClearToSend()
{
    SimDeviceProcess device;
    QVERIFY(device.start());
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    // The check must report a pty as clear and leave no error on the port.
    QVERIFY(cleartosend::isClear(port));
    QCOMPARE(port.error(), QSerialPort::NoError);
}

void TestFlasherFaults::busyBytesRestartTheTimeout()
{
    // Four busy bytes 0.7 s apart: 3.5 s in all against a time-out of 2 s.
    flashertiming::setScale(1.0);
    // The scale is back at 1.0 before the device starts, so the wait runs against the full
    // time-out.
    SimDeviceProcess device;
    QVERIFY(device.start({"--busy", "4", "--busy-interval", "700"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    Flasher flasher(&port);
    // Passing shows that each busy byte restarted the wait, since 3.5 s in all is more than the 2
    // s time-out; no error may be recorded.
    QVERIFY(flasher.IsInUpdateMode(2, false));
    QCOMPARE(flasher.getErrors(), QStringList());
}

void TestFlasherFaults::endlessBusyBytesEnd()
{
    // Busy bytes that never end: the wait gives up at ten times its time-out. The time-out
    // (0.5 s at this scale) leaves room for a device process that a busy machine starts late.
    SimDeviceProcess device;
    // 100000 busy bytes 20 ms apart would last 2000 s; the cap of ten time-outs, 10 × 0.5 s = 5 s,
    // ends the wait long before.
    QVERIFY(device.start({"--busy", "100000", "--busy-interval", "20"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    Flasher flasher(&port);
    QVERIFY(!flasher.IsInUpdateMode(5, false));
    QCOMPARE(flasher.getErrors(), QStringList{"No ACK received (0)"});
}

void TestFlasherFaults::cutReplies()
{
    SimDeviceProcess device;
    QVERIFY(device.start({"--cut-replies", "--chip-id", "2"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    Flasher flasher(&port);
    // With replies cut short, each version query returns an empty string and the identifier query
    // returns 0.
    QCOMPARE(flasher.GetBootloaderVersion(), QString());
    QCOMPARE(flasher.GetAppVersion(), QString());
    QCOMPARE(flasher.GetAppLabel(), QString());
    QCOMPARE(flasher.getChipId(), 0);
    // Nothing of the cut replies is left to spoil the next command.
    QVERIFY(flasher.IsInUpdateMode(25, false));
    // The messages come in the order of the calls above.
    QCOMPARE(flasher.getErrors(), (QStringList{"Can not read bootloader version", "total: 2",
                                               "Can not read application version", "Can not read application label",
                                               "CHIP-ID reply incomplete"}));
}

void TestFlasherFaults::lateChipIdBeyondItsTimeout()
{
    // The reply comes after the time-out (0.2 s here): identifier 0, and the late bytes are
    // drained by the next query that drains.
    SimDeviceProcess device;
    QVERIFY(device.start({"--chip-id", "2", "--chip-id-delay", "600"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    Flasher flasher(&port);
    QCOMPARE(flasher.getChipId(), 0);
    QCOMPARE(flasher.getErrors(), QStringList{"No CHIP-ID reply"});
    // Polls for up to 30 s until at least 8 bytes of the late reply are buffered;
    // waitForReadyRead(10) lets the port read them from the pty, and IsInUpdateMode below must
    // then cope with them.
    QTRY_VERIFY_WITH_TIMEOUT((port.waitForReadyRead(10), port.bytesAvailable() >= 8), 30000);
    QVERIFY(flasher.IsInUpdateMode(25, true));
}

QTEST_GUILESS_MAIN(TestFlasherFaults)
#include "tst_flasherfaults.moc"
