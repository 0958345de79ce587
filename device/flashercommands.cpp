// The boot loader's commands, one frame each: acknowledged ones and those with a reply.
#include "device/flasher.h"

#include "common/trace.h"
#include "device/blockchecksum.h"
#include "device/bootloaderframe.h"
#include "device/bootloaderprotocol.h"
#include "device/flashertiming.h"
#include "device/flashimage.h"

#include <QStringList>

using namespace flashertiming;
namespace frame = bootloaderframe;

namespace {

// The shared message for a frame that was not written whole.
const char* const WriteFailure = "Can not write to Flash Device";

// Version bytes as the text "a.b.c.d", first byte first, each 0-255.
QString versionText(const QByteArray& bytes)
{
    QStringList parts;
    for (const char c : bytes)
        parts << QString::number(uint8_t(c));
    return parts.join('.');
}

// Label bytes 6 to 255, cut at the first EOT byte, with every zero byte shown as "/".
QString labelText(const QByteArray& bytes)
{
    // When no EOT byte is found, the text runs to the end of the reply.
    QByteArray text = bytes.mid(6);
    const int eot = text.indexOf(char(bootloader::EOT));
    if (eot >= 0)
        text.truncate(eot);
    text.replace('\0', '/');
    return QString::fromLatin1(text);
}

} // namespace

bool Flasher::command(const QByteArray& commandFrame, int pauseMs, int timeoutMs, const char* writeFailure)
{
    // A short write fails at once; the pause and the acknowledgement wait follow only a full
    // write.
    if (link.writeData(commandFrame) != commandFrame.size()) {
        errors.error(writeFailure);
        return false;
    }
    QThread::msleep(ulong(ms(pauseMs)));
    // Succeeds only when waitForAcknowledge returns 0.
    return link.waitForAcknowledge(ms(timeoutMs)) == 0;
}

int Flasher::dropLateBytes(int quietMs, int limitMs)
{
    const int dropped = link.drainUntilQuiet(quietMs, limitMs);
    trace::line(QStringLiteral("Flasher::dropLateBytes: %1 bytes dropped").arg(dropped));
    return dropped;
}

bool Flasher::IsInUpdateMode(int seconds, bool drain)
{
    // drain clears pending input first; every call here passes false.
    if (drain)
        link.discardPending(1 << 20);
    // The time-out is passed as seconds*1000; for example, 25 gives 25000 before ms() applies.
    return command(frame::command(bootloader::IsInUpdateMode), UpdateModePause, seconds * 1000, WriteFailure);
}

bool Flasher::SetMark()
{
    return command(frame::command(bootloader::SetMark), SetMarkPause, SetMarkTimeout,
                   "Can not write to Flash Device: SET_MARK");
}

bool Flasher::EraseFlash()
{
    trace::line(QStringLiteral("Flasher::EraseFlash: mask 0x%1").arg(loader.eraseMask(), 4, 16, QLatin1Char('0')));
    // The loader's erase mask goes out as two big-endian bytes; for example, 0x0013 is sent as 00
    // 13.
    return command(frame::command(bootloader::EraseFlash, frame::be16(loader.eraseMask())), ErasePause,
                   EraseTimeout, WriteFailure);
}

bool Flasher::WaitForDevice()
{
    trace::line("WaitForDevice: ");
    return command(frame::command(bootloader::WaitForDevice), WaitForDevicePause, WaitForDeviceTimeout,
                   WriteFailure);
}

bool Flasher::Reset()
{
    trace::line("Reset: ");
    return command(frame::command(bootloader::Reset), ResetPause, ResetTimeout, WriteFailure);
}

bool Flasher::SendRecord(const HexRecord& record)
{
    // Each record needs two acknowledged frames, its start address and then its data; if either
    // fails, the download ends.
    const QByteArray start = frame::command(bootloader::StartAddress, frame::be32(record.address));
    if (link.writeData(start, false) != start.size()) {
        errors.error("Can not write to Flash Device: START_ADDRESS");
        return false;
    }
    // Records pause in microseconds rather than with command()'s millisecond pause.
    QThread::usleep(us(RecordPauseMicroseconds));
    if (link.waitForAcknowledge(ms(RecordTimeout)) != 0) {
        errors.error("No ACK received for START_ADDRESS");
        return false;
    }
    const QByteArray data = frame::command(
        bootloader::Data, QByteArray(reinterpret_cast<const char*>(record.data), record.length));
    if (link.writeData(data, false) != data.size()) {
        errors.error("Can not write to Flash Device: DATA");
        return false;
    }
    QThread::usleep(us(RecordPauseMicroseconds));
    if (link.waitForAcknowledge(ms(RecordTimeout)) != 0) {
        errors.error("No ACK received for DATA");
        return false;
    }
    return true;
}

QByteArray Flasher::makeChecksumCommand(int blockNumber) const
{
    // image must be set. at() throws std::out_of_range for a bad number; inside run() the throw is
    // caught and the run ends with ResultFailed.
    const FlashBlock& block = image->blocks.at(size_t(blockNumber));
    const uint16_t checksum = blockChecksum(block.data.data(), block.size);
    // The data is the block number followed by its checksum, both big-endian 16-bit; for example,
    // block 5 with checksum 0xABCD sends 00 05 AB CD.
    return frame::command(bootloader::ChecksumBlock, frame::be16(uint16_t(blockNumber)) + frame::be16(checksum));
}

bool Flasher::checksumTest()
{
    trace::line("Performing checksum test...");
    // With no image the count is 0, and the test passes without sending anything.
    const size_t count = image ? image->blocks.size() : 0;
    for (size_t n = 0; n < count; ++n) {
        // Blocks marked empty are not checked, so their numbers never appear in a frame.
        if (image->blocks[n].empty)
            continue;
        const QByteArray checksumFrame = makeChecksumCommand(int(n));
        if (link.writeData(checksumFrame) != checksumFrame.size()) {
            trace::line("failed");
            errors.error(WriteFailure);
            return false;
        }
        QThread::msleep(ulong(ms(ChecksumPause)));
        trace::line("Sleep over");
        if (link.waitForAcknowledge(ms(ChecksumTimeout)) != 0) {
            trace::line("failed");
            // A missing acknowledgement is reported as a checksum failure at that block's index.
            errors.error(QStringLiteral("checksum failure at block #%1").arg(n));
            return false;
        }
    }
    trace::line("done");
    return true;
}

int Flasher::getChipId()
{
    const QByteArray chipIdFrame = frame::command(bootloader::ChipId);
    if (link.writeData(chipIdFrame) != chipIdFrame.size()) {
        errors.error("Failed to send CHIP-ID command");
        return -1;
    }
    // The id is passed on as readChipId gives it; createFlashImage treats only -1 as a failure, so
    // a 0 reaches newFlashImageForChip.
    const int id = link.readChipId();
    trace::line(QStringLiteral("Flasher::getChipId: %1").arg(id));
    return id;
}

QByteArray Flasher::readMemory(uint8_t commandByte, uint32_t address, uint16_t length, int pauseMs)
{
    const QByteArray readFrame = frame::readCommand(commandByte, address, length);
    if (link.writeData(readFrame) != readFrame.size()) {
        errors.error(WriteFailure);
        return QByteArray();
    }
    if (pauseMs > 0)
        QThread::msleep(ulong(ms(pauseMs)));
    // Exactly length bytes are asked for; the callers check the size, so a short reply counts as a
    // failure.
    return link.readData(length);
}

QString Flasher::GetBootloaderVersion()
{
    // The cached value is cleared first, so a failed query returns empty rather than an older
    // version.
    bootloaderVersion.clear();
    if (IsInUpdateMode(25, false)) {
        const QByteArray bytes = readMemory(bootloader::ReadMemory, bootloader::BootloaderVersionAddress, 4, VersionPause);
        if (bytes.size() == 4) {
            bootloaderVersion = versionText(bytes);
        } else {
            errors.error("Can not read bootloader version");
            errors.error(QStringLiteral("total: %1").arg(bytes.size()));
        }
    }
    return bootloaderVersion;
}

QString Flasher::GetAppVersion()
{
    appVersion.clear();
    if (IsInUpdateMode(25, false)) {
        // Unlike the boot loader version, pending input is cleared after the update-mode
        // acknowledgement and before the read.
        link.discardPending(1 << 20);
        const QByteArray bytes = readMemory(bootloader::ReadMemory, bootloader::AppVersionAddress, 4, VersionPause);
        if (bytes.size() == 4)
            appVersion = versionText(bytes);
        else
            errors.error("Can not read application version");
    }
    return appVersion;
}

QString Flasher::GetBootloaderLabel()
{
    bootloaderLabel.clear();
    if (IsInUpdateMode(25, false)) {
        // The label is read at the same address as the version, with 0x100 bytes instead of 4.
        const QByteArray bytes = readMemory(bootloader::ReadMemory, bootloader::BootloaderVersionAddress, 0x100, 0);
        if (bytes.size() == 0x100) {
            bootloaderLabel = labelText(bytes);
        } else {
            errors.error("Can not read bootloader label");
            errors.error(QStringLiteral("Total: %1").arg(bytes.size()));
        }
    }
    return bootloaderLabel;
}

QString Flasher::GetAppLabel()
{
    appLabel.clear();
    if (IsInUpdateMode(25, false)) {
        const QByteArray bytes = readMemory(bootloader::ReadMemory, bootloader::AppVersionAddress, 0x100, 0);
        if (bytes.size() == 0x100)
            appLabel = labelText(bytes);
        else
            errors.error("Can not read application label");
    }
    return appLabel;
}

uint32_t Flasher::GetVersion()
{
    if (!IsInUpdateMode(25, false))
        return 0;
    const QByteArray bytes = readMemory(bootloader::ReadVersion, 0, 4, VersionPause);
    if (bytes.size() != 4) {
        errors.error("Can not read version");
        return 0;
    }
    uint32_t version = 0;
    // Big-endian, with the first byte most significant; for example, 01 02 03 04 gives 0x01020304.
    for (const char c : bytes)
        version = (version << 8) | uint8_t(c);
    return version;
}

uint32_t Flasher::GetSerialNum()
{
    if (!IsInUpdateMode(25, false))
        return 0;
    link.discardPending(1 << 20);
    const QByteArray bytes = readMemory(bootloader::ReadSerialNumber, 0, 4, SerialNumberPause);
    if (bytes.size() != 4) {
        errors.error("Can not read serialnumber");
        return 0;
    }
    // A failed read returns 0 but leaves the earlier serialNumber stored.
    serialNumber = 0;
    // Little-endian, unlike GetVersion, with the last byte most significant; for example, 01 02 03
    // 04 gives 0x04030201.
    for (int i = 3; i >= 0; --i)
        serialNumber = (serialNumber << 8) | uint8_t(bytes[i]);
    return serialNumber;
}
