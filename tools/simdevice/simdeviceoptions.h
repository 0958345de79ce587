#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// How the simulated device behaves: its identity and contents, and the faults it shows.
struct SimDeviceOptions {
    // Faults.
    bool silent = false;              // answers nothing at all
    int refuseByte = -1;              // 0-255: every boot-loader command is answered with this byte
    int silentCommand = -1;           // 0-255: the boot loader never answers this command
    int busyBytes = 0;                // busy bytes 0x00 before each acknowledgement
    int busyIntervalMs = 10;          // pause before each busy byte and before the acknowledgement
    int badChecksumBlock = -1;        // the checksum of this block never matches
    bool notInUpdateMode = false;     // the boot loader is not running: every command is refused
    int waitForDeviceMs = 0;          // busy this long after erasing and after each data record
    int chipIdDelayMs = 0;            // the CHIP-ID reply comes this late
    bool chipIdBare = false;          // CHIP-ID answers two bytes alone instead of a reply frame
    bool cutReplies = false;          // replies stop in the middle of their payload
    int hangUpAfterRecords = -1;      // the line hangs up after acknowledging this many data records
    bool pace = false;                // bytes take their time on the line (10 bit times each)
    int lateAnswerMs = 0;             // request 0x40 is answered this late (each time it comes);
                                      // the boot loader starts once the answers have gone out
    int bootLoaderPatienceMs = 0;     // once request 0x40 has started the boot loader, it runs
                                      // the firmware again unless a command comes this soon
                                      // after the answer; 0: it waits for ever

    // Identity and contents.
    int chipId = 0;
    uint32_t bootloaderVersion = 0x01040002;   // a.b.c.d, a in the high byte
    uint32_t appVersion = 0x02000105;
    uint32_t serialNumber = 4711;

    QString dumpPath;                 // the program writes its flash here as a HEX file when it ends
    bool verbose = false;             // log every record
};

// Reads the program's command line (QCoreApplication::arguments() form, program name first).
// False with a message when an option or value is not understood.
bool parseSimDeviceOptions(const QStringList& arguments, SimDeviceOptions& options, QString* error);
