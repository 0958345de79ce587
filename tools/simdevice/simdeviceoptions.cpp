/*
 * Turns the program's command line into SimDeviceOptions. A QCommandLineParser declares every
 * option; the integer options are then checked against their ranges through one table that binds
 * each option to its field, the two versions go through a dotted four-part parser, and the plain
 * flags are copied last. An option that is not given leaves its field as it was, except for the
 * flags and the dump path, which are always overwritten. On failure the fields parsed before the
 * bad one have already been written.
 */
#include "tools/simdevice/simdeviceoptions.h"

#include <QCommandLineParser>

namespace {

// Base 0 lets toInt read a 0x prefix as hexadecimal and a leading 0 as octal, so "0x40" gives 64.
// On any failure, including a value outside low..high, value is left untouched.
bool parseNumber(const QString& text, int low, int high, int& value)
{
    bool ok = false;
    const int number = text.toInt(&ok, 0);
    if (!ok || number < low || number > high)
        return false;
    value = number;
    return true;
}

bool parseVersion(const QString& text, uint32_t& value)
{
    const QStringList parts = text.split('.');
    if (parts.size() != 4)
        return false;
    uint32_t result = 0;
    for (const QString& part : parts) {
        int byte = 0;
        if (!parseNumber(part, 0, 255, byte))
            return false;
        // Each part shifts the earlier ones up a byte, so after four parts the first part ends in
        // the high byte.
        result = (result << 8) | uint32_t(byte);
    }
    value = result;
    return true;
}

} // namespace

bool parseSimDeviceOptions(const QStringList& arguments, SimDeviceOptions& options, QString* error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Simulated device on a pseudo-terminal. Prints the slave path on the first line of standard "
        "output and runs until standard input ends or it is terminated.");
    parser.addHelpOption();
    const QCommandLineOption silent("silent", "Answer nothing.");
    const QCommandLineOption refuse("refuse", "Answer every boot-loader command with this byte.", "byte");
    const QCommandLineOption silentOn("silent-on", "Never answer this boot-loader command.", "command");
    const QCommandLineOption busy("busy", "Busy bytes before each acknowledgement.", "count");
    const QCommandLineOption busyInterval("busy-interval", "Milliseconds before each busy byte.", "ms");
    const QCommandLineOption badChecksum("bad-checksum", "The checksum of this block never matches.", "block");
    const QCommandLineOption notInUpdateMode("not-in-update-mode", "The boot loader is not running.");
    const QCommandLineOption waitForDevice("wait-for-device", "Busy after erasing and after each record.", "ms");
    const QCommandLineOption chipId("chip-id", "The chip identifier (0, 1, 2 or other).", "id");
    const QCommandLineOption chipIdBare("chip-id-bare", "CHIP-ID answers two bytes without a frame.");
    const QCommandLineOption chipIdDelay("chip-id-delay", "The CHIP-ID reply comes this late.", "ms");
    const QCommandLineOption cutReplies("cut-replies", "Replies stop in the middle of their payload.");
    const QCommandLineOption hangUp("hang-up-after", "Hang up after acknowledging this many records.", "records");
    const QCommandLineOption pace("pace", "Bytes take 10 bit times each at the line's baud rate.");
    const QCommandLineOption lateAnswer("late-answer",
                                        "Answer request 0x40 this late; the boot loader starts once it has answered.",
                                        "ms");
    const QCommandLineOption patience("boot-loader-patience",
                                      "The boot loader started by request 0x40 runs the firmware again unless a "
                                      "command comes this soon after the answer.",
                                      "ms");
    const QCommandLineOption bootloaderVersion("bootloader-version", "Boot loader version a.b.c.d.", "version");
    const QCommandLineOption appVersion("app-version", "Application version a.b.c.d.", "version");
    const QCommandLineOption serialNumber("serial-number", "Serial number.", "number");
    const QCommandLineOption dump("dump", "Write the flash as a HEX file here at the end.", "file");
    const QCommandLineOption verbose("verbose", "Log every record.");
    parser.addOptions({silent, refuse, silentOn, busy, busyInterval, badChecksum, notInUpdateMode, waitForDevice, chipId,
                       chipIdBare, chipIdDelay, cutReplies, hangUp, pace, lateAnswer, patience, bootloaderVersion,
                       appVersion, serialNumber, dump, verbose});
    // Fails on an unknown option or an option missing its value.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    // Help is reported like a failure, with the help text in error, so the caller gets it on the
    // same path as a message.
    if (parser.isSet("help")) {
        *error = parser.helpText();
        return false;
    }
    // References to the option and to the field, so the loop below writes each parsed value
    // straight into options.
    struct IntOption {
        const QCommandLineOption& option;
        int low, high;
        int& value;
    };
    // Every range starts at 0, so the fields whose default -1 means off cannot be set to -1 from
    // the command line; refuse and silent-on are single bytes, hence 0-255.
    const IntOption numbers[] = {
        {refuse, 0, 255, options.refuseByte},      {silentOn, 0, 255, options.silentCommand},
        {busy, 0, 100000000, options.busyBytes},
        {busyInterval, 0, 600000, options.busyIntervalMs}, {badChecksum, 0, 65535, options.badChecksumBlock},
        {waitForDevice, 0, 3600000, options.waitForDeviceMs}, {chipId, 0, 65535, options.chipId},
        {chipIdDelay, 0, 600000, options.chipIdDelayMs}, {hangUp, 0, 100000000, options.hangUpAfterRecords},
        {lateAnswer, 0, 600000, options.lateAnswerMs}, {patience, 0, 600000, options.bootLoaderPatienceMs},
    };
    for (const IntOption& number : numbers) {
        // Only options that were given are parsed; the message uses the option's first name.
        if (parser.isSet(number.option) && !parseNumber(parser.value(number.option), number.low, number.high, number.value)) {
            *error = "bad value for --" + number.option.names().first() + ": " + parser.value(number.option);
            return false;
        }
    }
    if (parser.isSet(bootloaderVersion) && !parseVersion(parser.value(bootloaderVersion), options.bootloaderVersion)) {
        *error = "bad boot loader version: " + parser.value(bootloaderVersion);
        return false;
    }
    if (parser.isSet(appVersion) && !parseVersion(parser.value(appVersion), options.appVersion)) {
        *error = "bad application version: " + parser.value(appVersion);
        return false;
    }
    if (parser.isSet(serialNumber)) {
        bool ok = false;
        // Any value toUInt accepts in base 0 is taken, with no further range check.
        options.serialNumber = parser.value(serialNumber).toUInt(&ok, 0);
        if (!ok) {
            *error = "bad serial number: " + parser.value(serialNumber);
            return false;
        }
    }
    // Flags are assigned whether set or not, so a flag left true in options beforehand becomes
    // false when it is absent.
    options.silent = parser.isSet(silent);
    options.notInUpdateMode = parser.isSet(notInUpdateMode);
    options.chipIdBare = parser.isSet(chipIdBare);
    options.cutReplies = parser.isSet(cutReplies);
    options.pace = parser.isSet(pace);
    options.verbose = parser.isSet(verbose);
    options.dumpPath = parser.value(dump);
    return true;
}
