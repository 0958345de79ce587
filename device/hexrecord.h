#pragma once

#include <cstdint>
#include <map>

// One decoded line of an Intel HEX file.
struct HexRecord {
    uint16_t type = 0;
    uint16_t length = 0;       // number of data bytes, 0-255
    uint32_t address = 0;      // the line's address field; the absolute address once a data record is handled
    uint16_t checksum = 0;     // the line's checksum byte
    uint8_t data[255] = {};
};

// Data records by absolute address, ascending; records with the same address stay in file order.
using HexRecordMap = std::multimap<uint32_t, HexRecord>;
