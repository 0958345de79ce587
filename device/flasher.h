#pragma once

#include "device/bootloaderlink.h"
#include "device/bootloaderstart.h"
#include "device/errorlog.h"
#include "device/hexloader.h"
#include "device/hexrecord.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class FlashImage;
class QSerialPort;

// The boot loader's client. Its run downloads one Intel HEX file (update-mode check, reading
// the file, marking, erasing, every record, checksum test, reset) on its own thread and ends
// with a result: 0 success, -1 failure, -2 the device check found the device not in update
// mode, -3 the run was told to stop (requestStop), -10000 the device did not come back after
// erasing or after the data. The run may check the device first (checkDeviceFirst): the update
// mode, the versions, the chip and its flash image, the file. The commands can also be used
// from the thread that owns the port before the run starts.
//
// The serial port is open and set (19200 baud, 8N1) when the Flasher gets it and is never
// opened, set or closed here. start() hands it to the download thread, and the run hands it
// back to the thread it came from before finished() is emitted; so the port must not have a
// parent. One Flasher serves one download; delete it once its result has been read.
//
// Pauses and time-outs are those of flashertiming.h.
class Flasher : public QThread
{
    Q_OBJECT

public:
    static constexpr int ResultOk = 0;
    static constexpr int ResultFailed = -1;
    static constexpr int ResultNotInUpdateMode = -2;
    static constexpr int ResultStopped = -3;
    static constexpr int ResultDeviceLost = -10000;

    explicit Flasher(QSerialPort* port);
    ~Flasher() override;

    void setFileName(const QString& name) { fileName = name; }
    // The result of the last run; final once finished() has been delivered.
    int getResult() const { return result; }
    // The failure messages since the last run began (also written on standard error).
    QStringList getErrors() const { return errors.lines(); }
    // Why the reader refused the file in the run ("line <number>: " and the reason, or why the
    // file cannot be read, such as a file gone since it was chosen); empty when it read the file
    // or the run did not get that far.
    QString getFileError() const { return loader.errorText(); }
    // The run's device check found the boot loader in update mode with a chip that has a flash
    // image: the device is on. Final once finished() has been delivered.
    bool passedDeviceCheck() const { return devicePassed; }

    // Moves the port to the download thread, then starts it. Call this one, not QThread::start.
    void start(Priority priority = InheritPriority);
    // Tells the run to stop, from any thread, and returns at once. The frame being sent leaves
    // whole, its acknowledgement is waited for briefly (StopGrace), every other wait ends. Then,
    // before the flash is touched (the mark, the erase), a boot loader that this run's start
    // step started is reset, so that the device runs its firmware again, and nothing else is
    // sent. Otherwise nothing more is sent: a device whose running firmware did not answer the
    // start step stays as it is, and one whose flash is touched stays in its boot loader, ready
    // for a new download. The run then ends with ResultStopped, unless it has succeeded.
    void requestStop() { stopRequested.store(true); }

    // What starts the boot loader before the check, on the download's thread with the port:
    // whether no late bytes can still come from it, and whether it started the boot loader. It
    // sends nothing once the stop flag (see requestStop) is set.
    using BootLoaderStart =
        std::function<bootloaderstart::Outcome(QSerialPort&, const std::atomic<bool>& stopRequested)>;

    // The next run checks the device before it downloads: it runs startBootLoader when there
    // is one, drops late bytes unless startBootLoader says none can come (lateQuietMs and
    // lateLimitMs as dropLateBytes takes them; a quiet time of 0 drops only what has arrived),
    // asks for update mode (else the result is ResultNotInUpdateMode), writes the versions,
    // makes the flash image for the chip the device reports, and resets the boot loader when
    // the file no longer exists (both failures: ResultFailed). The download resets it as well
    // when it cannot read the file, before anything is erased.
    void checkDeviceFirst(int lateQuietMs, int lateLimitMs, BootLoaderStart startBootLoader = {});
    // Asks for update mode and writes the boot loader's and the application's versions: false,
    // with an error, when the device is not in update mode.
    bool readDeviceVersions();

    // Drops bytes until the line has been quiet for quietMs, for at most limitMs: what the
    // device still sends from before its boot loader is asked. The number dropped. A negative
    // time counts as 0.
    int dropLateBytes(int quietMs, int limitMs);

    // Commands of the boot loader, usable before the thread starts.
    bool IsInUpdateMode(int seconds, bool drain);
    int getChipId();                 // -1 when the command cannot be sent; 0 when no reply came
    QString GetBootloaderVersion();  // empty on failure
    QString GetAppVersion();
    QString GetBootloaderLabel();
    QString GetAppLabel();
    uint32_t GetVersion();           // 0 on failure
    uint32_t GetSerialNum();         // 0 on failure
    bool Reset();
    bool SetMark();
    bool EraseFlash();
    bool WaitForDevice();
    bool SendRecord(const HexRecord& record);
    bool checksumTest();
    // The checksum command frame for block blockNumber of the image.
    QByteArray makeChecksumCommand(int blockNumber) const;

    // The flash image for a chip identifier; 0 asks the device (CHIP-ID).
    bool createFlashImage(int chipId);
    bool decodeHexLine(const char* line, HexRecord& record) { return loader.decodeHexLine(line, record); }
    bool processHexRecord(HexRecord& record) { return loader.processHexRecord(record); }

    const HexRecordMap& getRecords() const { return loader.records(); }
    uint16_t getEraseMask() const { return loader.eraseMask(); }
    FlashImage* getImage() const { return image.get(); }
    uint32_t getSerialNumber() const { return serialNumber; }

signals:
    void currentProgress(int value);
    void setRange(int min, int max);

protected:
    void run() override;

private:
    // What checkDeviceFirst asked for.
    struct DeviceCheck
    {
        bool wanted = false;
        int lateQuietMs = 0;
        int lateLimitMs = 0;
        BootLoaderStart startBootLoader;
    };

    // The device check before the download (flasherdevicecheck.cpp): ResultOk when the
    // download may go on.
    int checkDevice();
    int download();
    // The file is not downloaded (gone, or refused by the reader): resets the boot loader, so
    // that the device runs its firmware again, and ends the run with ResultFailed.
    int refuseFile();
    // The run has stopped: resets a boot loader that it started, while the flash is untouched
    // and no reset has gone out yet (see requestStop).
    void leaveDeviceAfterStop();
    // Sends a frame, pauses and waits for its acknowledgement; a write mismatch reports writeFailure.
    bool command(const QByteArray& frame, int pauseMs, int timeoutMs, const char* writeFailure);
    // Repeats WaitForDevice until it succeeds; false once the device has not come back in time,
    // or at a stop.
    bool waitUntilDeviceReady(int firstSleepMs, int retrySleepMs);
    // The read-memory reply for a version (4 bytes) or a label (256 bytes); empty on failure.
    QByteArray readMemory(uint8_t commandByte, uint32_t address, uint16_t length, int pauseMs);

    QSerialPort* serialPort;
    QThread* portHome = nullptr;
    DeviceCheck deviceCheck;
    ErrorLog errors;
    std::atomic<bool> stopRequested{false};
    BootloaderLink link;
    HexLoader loader;
    std::unique_ptr<FlashImage> image;
    QString fileName;
    QElapsedTimer downloadTimer;
    int result = 0;
    bool devicePassed = false;
    // The run's start step started the boot loader.
    bool bootLoaderStartedHere = false;
    QString bootloaderVersion;
    QString bootloaderLabel;
    QString appVersion;
    QString appLabel;
    uint32_t serialNumber = 0;
};
