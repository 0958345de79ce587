/*
 * Tests errorCodeText, which turns a result code into text. Each listed code gets its own fixed
 * message. An unlisted code gets "Error: code = N", written into a buffer that each thread has for
 * itself and that is reused on every unlisted call, so a returned pointer stays valid only until
 * that thread's next unlisted call. The named constants produced by the TRELON_RESULT_CODES macro
 * are checked against the same texts, so the names, the codes and the table must agree.
 */
#include "common/resultcodes.h"

#include <QTest>

#include <climits>

class TestResultCodes : public QObject
{
    Q_OBJECT
private slots:
    void listedMessages_data();
    void listedMessages();
    void unlistedCodes_data();
    void unlistedCodes();
    void unlistedBufferIsReusedAndListedCodesLeaveIt();
    void eachThreadHasItsOwnBuffer();
    void namedConstantsAreTheTable();
};

void TestResultCodes::listedMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Expected text for every listed code; each row becomes one data row of listedMessages, named
    // after its code.
    const struct { int code; const char* text; } table[] = {
        {23, "Device is not turned on"},
        {24, "Cannot open COM port"},
        {25, "A download to the Trelon is still running"},
        {-1, "Error"},
        {-1000, "Configuration version mismatch between client and firmware"},
        {-1001, "Cannot read configuration name"},
        {-1002, "Unknown or unsupported data type"},
        {-1003, "Data set corrupted"},
        {-1005, "Configuration too large for the device memory"},
        {-1010, "Variable used but not initialised properly"},
        {-1100, "Error reading CAN channel settings"},
        {-1101, "CAN channel number out of range"},
        {-1102, "CAN identifier out of range (standard ID)"},
        {-1103, "CAN identifier out of range (extended ID)"},
        {-1104, "CAN message used but not initialised properly"},
        {-2000, "Error when processing action"},
        {-2001, "Action type unknown or not supported"},
        {-2002, "Action identifier used by event but action not configured"},
        {-3000, "Error while reading the initial event"},
        {-3100, "Error while reading a keyboard event"},
        {-3200, "Error while reading a CAN Rx event"},
        {-3300, "Error while reading a Timer event"},
        {-3301, "Timer used but not initialised properly"},
        {-10000, "flasher error: timeout"},
        {-10002, "Trelon is not in update mode"},
        {-10005, "Transmission failed"},
        {-10006, "Transmission canceled"},
        {-10007, "Transmission failed: timeout"},
        {-10008, "Compiler canceled"},
        {-10009, "Compiler failed"},
        {-20000, "Line does not provide an identifier"},
        {-20001, "Key event has not been created"},
        {-20002, "Timer event has not been created"},
        {-20003, "Initial event has not been created"},
        {-20004, "Action has not been created due to failing type identifier"},
        {-20005, "Not enough parameters"},
        {-20006, "Value for the inhibit index needs to be an integer or is not set"},
        {-20007, "Value for screen needs to be an integer or is not set"},
        {-20008, "Value for x position needs to be an integer within 1 .. 20"},
        {-20009, "Value for y position needs to be an integer within 1 .. 4"},
        {-20011, "Value for parameter needs to be an integer or is not set"},
        {-20012, "CAN channel was not set to channel 1 or channel 2 or is not set at all"},
        {-20013, "CAN ID not set"},
        {-20014, "CAN message not defined"},
        {-20015, "Variable not defined"},
        {-20016, "Extended CAN flag not specified"},
        {-20017, "DLC value not set"},
        {-20018, "Data bytes needs to be hex value or is not set at all"},
        {-20019, "Data mask needs to be hex value or is not set at all"},
        {-20020, "Opcode has wrong format"},
        {-20021, "Value for start bit needs to be integer or is not set at all"},
        {-20022, "Value for data length needs to be integer or is not set at all"},
        {-20023, "Value not set"},
        {-20024, "Endian not set"},
        {-20025, "Minimum limit not set"},
        {-20026, "Maximum limit not set"},
        {-20027, "Variable name not set"},
        {-20028, "Offset not set"},
        {-20029, "Length not set"},
        {-20030, "Action is connected to an event, but is not defined"},
        {-20032, "Value is not in hex format"},
        {-20033, "Scale is out of range"},
        {-20034, "Syntax error"},
        {-20035, "Value / Step is larger than range set by minimum and maximum limits"},
        {-20036, "Minimum is set larger than maximum limit"},
        {-20037, "CAN ID exceeds maximum value 0x7FF for standard identifiers (11 bit)"},
        {-20038, "CAN ID exceeds maximum value or 0x1FFFFFFF for extended identifiers (29 bit)"},
        {-20039, "Text holds a character that neither the configuration file nor the device can hold"},
        {-20040, "A field of the configuration file did not read"},
        {-20041, "Line is not valid UTF-8, although the file begins with the UTF-8 byte-order mark"},
        {-20042, "A value of the configuration file does not fit its field"},
        {-20043, "A text is quoted as a spreadsheet quotes it"},
        {-20044, "A field after the last field of its line is not read"},
        {-20045, "A text quoted as a spreadsheet quotes it holds the field separator"},
        {-20046, "A line begins with a text quoted as a spreadsheet quotes it"},
        {-21000, "Key not defined"},
        {-21001, "Illegal value for key"},
        {-21002, "Key state not set"},
        {-30000, "Neither actions nor events defined"},
        {-30001, "CAN channel name not defined"},
        {-30002, "CAN channel baudrate not set correctly"},
        {-30003, "CAN channel speed set too fast for selected transceiver"},
        {-30004, "Event has no associated actions"},
        {-30005, "Multiple entries of this identifier exist in database"},
        {-30006, "Multiple entries exist with same identifier, but different values assigned"},
        {-30007, "Name does not fit to ID"},
        {-30008, "Action is created, but has no values"},
        {-30011, "Action identifier used by event but action not configured"},
        {-40000, "Actionlist of event is empty"},
        {-40001, "Action is not assigned to an event"},
    };
    // This pins the row count, so a dropped or added row fails here; it matches the count of 90
    // entries checked at the end of namedConstantsAreTheTable.
    QCOMPARE(std::size(table), size_t(90));
    // Rows are named by their code, for example "-1000", so a failure names the code that gave the
    // wrong text.
    for (const auto& row : table)
        QTest::addRow("%d", row.code) << row.code << QString::fromLatin1(row.text);
}

void TestResultCodes::listedMessages()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QCOMPARE(QString::fromLatin1(errorCodeText(code)), message);
}

void TestResultCodes::unlistedCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // These codes sit next to listed ones or in their gaps (26 after 25, -1004 between -1003 and
    // -1005, -20010 between -20009 and -20011), plus 0 and INT_MAX, so no listed text may reach
    // beyond its exact code.
    for (int code : {0, 1, 22, 26, -2, -5, -999, -1004, -20010, -20031, -30009, -30010, -40002, INT_MAX})
        QTest::addRow("%d", code) << code << QStringLiteral("Error: code = %1").arg(code);
    // The expected text is spelled out here instead of built with arg, and it checks that the most
    // negative int, whose magnitude does not fit in an int, still prints in full.
    QTest::addRow("INT_MIN") << INT_MIN << QStringLiteral("Error: code = -2147483648");
}

void TestResultCodes::unlistedCodes()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QCOMPARE(QString::fromLatin1(errorCodeText(code)), message);
}

void TestResultCodes::unlistedBufferIsReusedAndListedCodesLeaveIt()
{
    const char* first = errorCodeText(7);
    const char* second = errorCodeText(8);
    // Two unlisted codes return the same pointer, because the buffer is reused; the text behind
    // `first` is now that of code 8, so a caller must copy the text before its next call.
    QCOMPARE(first, second);
    QCOMPARE(QByteArray(second), QByteArray("Error: code = 8"));
    // A listed code returns its fixed text without writing the buffer, so the text behind `second`
    // stays unchanged.
    errorCodeText(-1);
    QCOMPARE(QByteArray(second), QByteArray("Error: code = 8"));
}

void TestResultCodes::eachThreadHasItsOwnBuffer()
{
    // The download thread turns codes into text while the GUI thread does the same.
    QByteArray workerText;
    // This pointer is taken before the worker starts and is read again at the end: it still says
    // 101, which shows that the worker's 1000 calls wrote a different buffer.
    const char* mine = errorCodeText(101);
    QThread* worker = QThread::create([&] {
        for (int i = 0; i < 1000; ++i)
            workerText = errorCodeText(200 + i);
    });
    worker->start();
    // The main thread formats its own code while the worker runs, and every result must stay
    // "Error: code = 101".
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(QByteArray(errorCodeText(101)), QByteArray("Error: code = 101"));
    // The worker writes workerText through a reference, so the thread must finish before
    // workerText is read or the worker is deleted.
    worker->wait();
    delete worker;
    QCOMPARE(QByteArray(mine), QByteArray("Error: code = 101"));
    QCOMPARE(workerText, QByteArray("Error: code = 1199"));
}

void TestResultCodes::namedConstantsAreTheTable()
{
    // Every named code of the table has its own text; the names say the codes.
    int count = 0;
// TRELON_RESULT_CODES expands this macro once per entry with that entry's name, code and text, so
// each entry is checked for its value and for its text from errorCodeText.
#define CHECK_NAMED(name, code, text)                                   \
    QCOMPARE(result::name, code);                                       \
    QCOMPARE(QString::fromLatin1(errorCodeText(result::name)), QStringLiteral(text)); \
    ++count;
    TRELON_RESULT_CODES(CHECK_NAMED)
#undef CHECK_NAMED
    QCOMPARE(count, 90);
    // Spot checks of single names against their codes, independent of the macro.
    QCOMPARE(result::ImageTooLarge, -1005);
    QCOMPARE(result::NotHex, -20032);
    QCOMPARE(result::ActionFailed, -2000);
    // RESULT_OK and result::Ok must be the same value.
    QCOMPARE(RESULT_OK, result::Ok);
    // LineNotRead has a name but no text of its own, so errorCodeText answers it as an unlisted
    // code, in the generic form with its value -5.
    QCOMPARE(QString::fromLatin1(errorCodeText(result::LineNotRead)), QStringLiteral("Error: code = -5"));
}

QTEST_GUILESS_MAIN(TestResultCodes)
#include "tst_resultcodes.moc"
