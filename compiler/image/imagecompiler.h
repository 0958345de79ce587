#pragma once

#include "compiler/image/imagetables.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>
#include <vector>

// Compiles a block stream into the device's configuration image: one 64 KiB flash segment
// holding the header, the key table and the CAN receive table (fixed area, offsets below
// 0x8000), then the timer table, the variable table and the code area of 32-byte action
// records. Three walks over the blocks: pass 1 collects actions and counts, pass 2 collects
// telegrams, timers and variables, pass 3 writes the events' action lists. One object holds one
// compile's state; compile() may be called again and starts afresh.
class ImageCompiler
{
public:
    static constexpr int MaxBlockData = 1 << 20;   // the most block data a compile accepts
    static constexpr uint32_t SegmentSize = 0x10000;
    static constexpr int HeaderSize = 114;
    static constexpr int KeyTableOffset = 0x72;
    static constexpr int KeyTableSize = 24 * 4 * 4;
    static constexpr int UnusedOffset = 0x1F2;
    static constexpr int CanRxTableOffset = 0x4000;
    static constexpr int TablesOffset = 0x8000;
    static constexpr int TimerEntrySize = 12;
    static constexpr int VariableEntrySize = 8;

    struct Region {
        uint32_t address;   // device address
        QByteArray bytes;
    };

    explicit ImageCompiler(uint16_t segment = 3);

    // 0 on success, else the first negative result code. Block data above MaxBlockData is
    // refused with -1.
    int compile(const QByteArray& blocks);

    uint16_t segment() const { return segmentNumber; }
    uint32_t segmentBase() const { return uint32_t(segmentNumber) << 16; }

    // The whole segment as the device sees it, offsets 0 to 0xFFFF (valid after a successful
    // compile): 0xFF in the unused and never-written parts of the fixed area.
    QByteArray segmentImage() const;

    // What goes into the HEX file, in its order: key table, timer table, variable table, code
    // area, header. Empty regions are included with no bytes.
    QList<Region> hexRegions() const;

    int timerCount() const { return int(tables.timers().size()); }
    int telegramCount() const { return int(tables.telegrams().size()); }
    int variableCount() const { return int(tables.variables().size()); }
    int recordCount() const { return records; }
    uint32_t timerTableAddress() const { return segmentBase() + TablesOffset; }
    uint32_t variableTableAddress() const { return segmentBase() + variableTableOffset; }
    uint32_t codeAreaAddress() const { return segmentBase() + codeAreaOffset; }
    const ImageTables& imageTables() const { return tables; }

private:
    struct ActionEntry {
        uint16_t number;
        uint8_t type;
        int offset;   // payload offset in the block data
        int length;
    };

    int parseBlocks(int pass);
    int parseBlock(uint8_t type, const uint8_t* payload, int length, int pass);

    int parseFileFormat(const uint8_t* p, int length, int pass);
    int parseConfigName(const uint8_t* p, int length, int pass);
    int parseCanSetting(const uint8_t* p, int length, int pass);
    int parseInit(const uint8_t* p, int length, int pass);
    int parseKey(const uint8_t* p, int length, int pass);
    int parseCan(const uint8_t* p, int length, int pass);
    int parseTimer(const uint8_t* p, int length, int pass);
    int parseAction(uint8_t type, const uint8_t* p, int length, int pass);
    int collectTelegram(uint8_t type, const uint8_t* p, int length);

    int emitActionList(const uint8_t* list, int byteLength);
    int emitAction(const ActionEntry& action, uint8_t lastFlag);
    const ActionEntry* findAction(uint16_t number) const;

    void fillVariableTable();
    void fillHeader();

    uint8_t* at(int offset) { return workspace.data() + offset; }
    uint32_t deviceAddress(int offset) const { return segmentBase() + uint32_t(offset); }

    uint16_t segmentNumber;
    QByteArray data;
    std::vector<uint8_t> workspace;
    std::vector<ActionEntry> actions;
    ImageTables tables;

    std::array<int, 256> blockCount{};   // blocks seen in pass 1, by type
    int eventActionWords = 0;
    int telegramCapacity = 0;
    int variableTableOffset = TablesOffset;
    int codeAreaOffset = TablesOffset;
    int writePosition = TablesOffset;
    int records = 0;
};
