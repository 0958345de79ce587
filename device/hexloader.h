#pragma once

#include "device/hexoverlapindex.h"
#include "device/hexrecord.h"

#include <QString>

#include <cstdint>

class FlashImage;
class QFile;

// Reads an Intel HEX file for a download: decodes it line by line (record types 00, 01, 02 and
// 04), keeps the data records by absolute address, forms the erase mask and writes the data into
// the flash image. Without an image it reads what holds whatever the chip: the lines, their
// checksums, the record types, the address records and data that two records give differently;
// so a file can be checked before a device is asked anything. The image adds what depends on
// the chip: addresses outside its flash. Nothing is partial: a file that does not read or
// decode completely is a failure with its message on standard error (errorText() keeps the
// last one); readFile's message about a line begins with "line <number>: ".
class HexLoader
{
public:
    // Lines hold at most this many characters before their line end.
    static constexpr int MaxLineLength = 1023;

    // The image that data records are written into; not owned. None: nothing is placed.
    void setImage(FlashImage* flashImage) { image = flashImage; }

    // Reads the whole file. Starts from no records, an empty erase mask and base address 0.
    // A file that is not there is refused with "File '<path>' does not exist!", one that is
    // there but cannot be read (a folder, no right to read it) with "File '<path>' cannot be
    // read: " and the system's reason.
    bool readFile(const QString& path);
    // Whether the file is (still) there; when it is not, errorText() says so as readFile would.
    bool fileExists(const QString& path);

    // Decodes one line without its line end; true when it is well formed and its checksum holds.
    bool decodeHexLine(const char* line, HexRecord& record);

    // Acts on one decoded record; a data record gets its absolute address. False abandons the file.
    bool processHexRecord(HexRecord& record);

    const HexRecordMap& records() const { return recordMap; }
    uint32_t baseAddress() const { return base; }
    uint16_t eraseMask() const { return mask; }
    const QString& errorText() const { return lastError; }

private:
    // Opens the file to read; false with the reason why not (fileExists, then whether it can be
    // read).
    bool openFile(QFile& file);
    // The lines of an open file, each decoded and handled; lineNumber counts them.
    bool readLines(QFile& file, const QString& path);
    // The text, after "line <number>: " while readFile handles a line.
    QString located(const QString& text) const;
    bool fail(const QString& text);
    bool handleData(HexRecord& record);
    bool handleAddressRecord(HexRecord& record);

    FlashImage* image = nullptr;
    HexRecordMap recordMap;
    HexOverlapIndex givenBytes;   // what the records so far give each address
    uint32_t base = 0;
    uint16_t mask = 0;
    int lineNumber = 0;   // the line readFile handles; 0 outside readFile
    QString lastError;
};
