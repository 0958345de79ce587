/*
 * Compiles the block stream into one flash segment image in three walks over the same data. Pass 1
 * checks lengths and lists each action block's number, type and payload position in actions, which
 * is then sorted by number for findAction. Pass 2 fills ImageTables with timers, telegrams and
 * variables, whose counts then fix the variable table and code area offsets. Pass 3 writes each
 * event's action list as 32-byte records at writePosition and stores the list's device address in
 * the event's slot. The variable table and header are filled last.
 */
#include "compiler/image/imagecompiler.h"

#include "compiler/image/actionrecords.h"
#include "compiler/blockformat.h"
#include "common/byteorder.h"
#include "common/resultcodes.h"
#include "common/tracef.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t HeaderVersion = 3;
constexpr uint16_t HeaderTag = 0x1147;
constexpr int ChannelRecordOffset = 0x1C;
constexpr int ChannelRecordSize = 22;
constexpr int ChannelNameBytes = 16;
constexpr int ConfigNameOffset = 0x08;
constexpr int ConfigNameBytes = 20;
constexpr int InitListOffset = 0x50;
// Each channel's receive table has 2048 four-byte slots, one per standard identifier, so the two
// channels fill 0x4000 to 0x8000 exactly.
constexpr int RxChannelEntries = 2048;
// The header stores the telegram count in 16 bits.
constexpr uint32_t MaxTableEntries = 65535;

// roundUp(13, 16) is 16, roundUp(32, 16) stays 32, and 0 stays 0.
int roundUp(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// Used only in trace lines; nullptr for a type that is not an action.
const char* actionHandlerName(uint8_t type)
{
    switch (type) {
    case block::ActionShiftIndex: return "parseActionInhibit";
    case block::ActionSetText: return "parseActionDisplay";
    case block::ActionSendCan: return "parseActionCanSend";
    case block::ActionSetCan: return "parseActionCanSet";
    case block::ActionModifyCanSignal: return "parseActionCanSigModify";
    case block::ActionSetTimer: return "parseActionTimer";
    case block::ActionDigitalOut: return "parseActionDigOut";
    case block::ActionCopyCanSignal: return "parseActionCanSigCopy";
    case block::ActionShowValue: return "parseActionShowValue";
    default: return nullptr;
    }
}

// Whether an action block's length is one its type accepts.
bool actionLengthAccepted(uint8_t type, int length)
{
    switch (type) {
    case block::ActionShiftIndex:
    case block::ActionSendCan:
    case block::ActionModifyCanSignal:
    case block::ActionDigitalOut:
    case block::ActionCopyCanSignal:
        return length == actionrecord::minimumPayload(type);
    case block::ActionSetTimer:
        return length == 8 || length == 10;
    // SET_TEXT, SET_CAN and SHOW_VALUE accept any length from their minimum up; only action types
    // reach this function.
    default:
        return length >= actionrecord::minimumPayload(type);
    }
}

} // namespace

ImageCompiler::ImageCompiler(uint16_t segment)
    : segmentNumber(segment)
{
}

int ImageCompiler::compile(const QByteArray& blocks)
{
    tracef("timer: bin sizeof(base/args): %u/%u", 6u, 8u);
    // Keeping the blocks in data lets ActionEntry offsets point into them across all three passes.
    data = blocks;
    // All compile state is reset here, so a second compile on the same object starts afresh.
    actions.clear();
    tables.clear();
    blockCount.fill(0);
    eventActionWords = 0;
    telegramCapacity = 0;
    variableTableOffset = codeAreaOffset = writePosition = TablesOffset;
    records = 0;

    // Fixed area: 0xFF throughout, then the header and the key table cleared; the tables and the
    // code area behind it start zero-filled.
    workspace.assign(SegmentSize, 0);
    // Order matters: 0 to 0x8000 is filled with 0xFF first, then 0 to 0x1F2 is cleared again, so
    // only 0x1F2 to 0x8000, the CAN receive table included, stays 0xFF.
    std::memset(at(0), 0xFF, TablesOffset);
    std::memset(at(0), 0, UnusedOffset);

    // The size check comes after the workspace is laid out, so even a refused compile leaves a
    // full-size segment behind.
    if (data.size() > MaxBlockData) {
        tracef("block data too large: %lld bytes (at most %d)", static_cast<long long>(data.size()),
               MaxBlockData);
        return result::Failed;
    }

    const uint32_t base = segmentBase();
    tracef("size=%lx base=%lx -> addr: p0/1=%lx/%lx key=%lx ext=%lx atab=%lx",
           static_cast<unsigned long>(data.size()), 0ul, static_cast<unsigned long>(base),
           static_cast<unsigned long>(base + CanRxTableOffset),
           static_cast<unsigned long>(base + KeyTableOffset),
           static_cast<unsigned long>(base + UnusedOffset),
           static_cast<unsigned long>(base + TablesOffset));

    int rc = parseBlocks(1);
    if (rc < 0) {
        tracef("binaryCompile failed in pass 1: %d", rc);
        return rc;
    }

    // stable_sort keeps equal numbers in file order, and lower_bound in findAction returns the
    // first, so a duplicate action number resolves to its earliest block.
    std::stable_sort(actions.begin(), actions.end(),
                     [](const ActionEntry& a, const ActionEntry& b) { return a.number < b.number; });

    // Pass 2 must complete before the offsets below are fixed, since its timer and variable counts
    // decide them.
    rc = parseBlocks(2);
    if (rc < 0) {
        tracef("binaryCompile failed in pass 2: %d", rc);
        return rc;
    }

    tables.finish();
    const int timers = timerCount();
    const int variables = variableCount();
    // Example: 5 timers take 60 bytes, rounded to 64, so the variable table starts at 0x8040; 3
    // variables take 24 bytes, rounded to 32, putting the code area at 0x8060.
    variableTableOffset = TablesOffset + roundUp(TimerEntrySize * timers, 16);
    codeAreaOffset = variableTableOffset + roundUp(VariableEntrySize * variables, 32);
    // Every table and the code area must end inside the segment, whether or not it holds
    // entries: an empty one ends where it starts (the code area after its alignment).
    const int tablesEnd = variableTableOffset + VariableEntrySize * variables;
    // tablesEnd uses the unrounded size and codeAreaOffset covers the rounding; more than 65535
    // telegrams are refused because fillHeader stores the count in 16 bits.
    if (tablesEnd > int(SegmentSize) || codeAreaOffset > int(SegmentSize)
        || tables.telegrams().size() > MaxTableEntries) {
        tracef("binaryCompile: tables do not fit the segment: timers=%d telegrams=%d variables=%d",
               timers, telegramCount(), variables);
        return result::ImageTooLarge;
    }
    // Pass 3 writes from the start of the code area, and records counts the records for
    // hexRegions.
    writePosition = codeAreaOffset;
    records = 0;

    rc = parseBlocks(3);
    if (rc < 0) {
        tracef("binaryCompile failed in pass 3: %d", rc);
        return rc;
    }

    // These run only after pass 3 succeeds; after any failed pass the header stays zero.
    fillVariableTable();
    fillHeader();
    return rc;
}

// Each block is a marker byte, then a header with the type right after the marker and a big-endian
// 16-bit length after that, then length payload bytes. The walk stops at the first block that
// fails.
int ImageCompiler::parseBlocks(int pass)
{
    const int size = int(data.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    int rc = 0;
    int offset = 0;
    while (offset < size) {
        if (bytes[offset] != block::Marker) {
            tracef("block at %d: no marker", offset);
            return result::Corrupted;
        }
        // A tail too short for a header is reported as Corrupted rather than read beyond the data.
        if (size - offset < 1 + block::HeaderSize) {
            tracef("block at %d: truncated header", offset);
            return result::Corrupted;
        }
        const uint8_t type = bytes[offset + 1];
        const int length = getBigEndian16(bytes + offset + 2);
        const int payload = offset + 1 + block::HeaderSize;
        // Comparing against the bytes left, rather than adding to offset, keeps the check free of
        // overflow.
        if (length > size - payload) {
            tracef("block at %d: length %d runs past the end of the data", offset, length);
            return result::Corrupted;
        }
        tracef("***********************************");
        tracef("block: type=%02x l=%u", unsigned(type), unsigned(length));
        rc = parseBlock(type, bytes + payload, length, pass);
        if (rc < 0)
            return rc;
        offset = payload + length;
    }
    // Empty block data returns 0 with nothing parsed, and all tables stay empty.
    return rc;
}

int ImageCompiler::parseBlock(uint8_t type, const uint8_t* p, int length, int pass)
{
    switch (type) {
    case block::FormatVersion:
        tracef("-> file format");
        return parseFileFormat(p, length, pass);
    case block::ConfigName:
        tracef("-> config name");
        return parseConfigName(p, length, pass);
    case block::CanChannel:
        tracef("-> CAN setting");
        return parseCanSetting(p, length, pass);
    // Types 0x14 to 0x17 are refused like any unlisted type, only traced separately.
    case 0x14: case 0x15: case 0x16: case 0x17:
        tracef("-> HW setting not available: %d", int(type));
        return result::UnknownType;
    case block::InitEvent:
        tracef("-> init event");
        return parseInit(p, length, pass);
    case block::KeyEvent:
        tracef("-> keyboard event");
        return parseKey(p, length, pass);
    case block::CanMessageEvent:
        tracef("-> CAN Rx event");
        return parseCan(p, length, pass);
    case block::TimerEvent:
        tracef("-> timer event");
        return parseTimer(p, length, pass);
    // Action types only trace here, then go on to parseAction after the switch.
    case block::ActionShiftIndex: tracef("-> set inhibit"); break;
    case block::ActionSetText: tracef("-> show text"); break;
    case block::ActionSendCan: tracef("-> send CAN msg"); break;
    case block::ActionSetCan: tracef("-> set CAN msg"); break;
    case block::ActionModifyCanSignal: tracef("-> modify CAN sig"); break;
    case block::ActionSetTimer: tracef("-> set timer"); break;
    case block::ActionDigitalOut: tracef("-> set digital output"); break;
    case block::ActionCopyCanSignal: tracef("-> copy CAN sig"); break;
    case block::ActionShowValue: tracef("-> show value"); break;
    default:
        tracef("unknown type: %02x", unsigned(type));
        return result::UnknownType;
    }
    return parseAction(type, p, length, pass);
}

// Checked in every pass, and only versions 11 to 14 pass. A stream without this block is not
// refused.
int ImageCompiler::parseFileFormat(const uint8_t* p, int length, int)
{
    if (length < 4) {
        tracef("parseFileFormat: len!");
        return result::Corrupted;
    }
    const uint32_t version = getBigEndian32(p);
    if (version < 11 || version > 14) {
        tracef("parseFileFormat: mismatch!");
        return result::VersionMismatch;
    }
    return 0;
}

// Pass 1 only. A name of 20 bytes or more fills the field with no zero after it, and an empty name
// leaves the field all zero.
int ImageCompiler::parseConfigName(const uint8_t* p, int length, int pass)
{
    if (pass != 1)
        return 0;
    uint8_t* name = at(ConfigNameOffset);
    std::memset(name, 0, ConfigNameBytes);
    std::memcpy(name, p, size_t(std::min(length, ConfigNameBytes)));
    return 0;
}

int ImageCompiler::parseCanSetting(const uint8_t* p, int length, int pass)
{
    if (pass != 1)
        return 0;
    if (length < 9) {
        tracef("parseCanSetting: len!");
        return result::Corrupted;
    }
    const uint8_t channel = p[0];
    if (channel > 1) {
        tracef("CAN config: channel # mismatch");
        return result::ChannelOutOfRange;
    }
    // Channel 0's record is at 0x1C and channel 1's at 0x32 (0x1C + 22), both inside the header.
    uint8_t* record = at(ChannelRecordOffset + ChannelRecordSize * channel);
    std::memset(record, 0, ChannelRecordSize);
    record[0] = p[1];
    record[1] = p[2];
    record[2] = p[7];   // the channel parameter stays high byte first
    record[3] = p[8];
    // The big-endian value at p[3..6] is divided by 1000 and kept in 16 bits: 500000 becomes 500.
    putLittleEndian16(record + 4, uint16_t(getBigEndian32(p + 3) / 1000));
    // Up to 16 name bytes follow the nine fixed ones; the rest of the record stays zero from the
    // memset.
    std::memcpy(record + 6, p + 9, size_t(std::min(length - 9, ChannelNameBytes)));
    return 0;
}

int ImageCompiler::parseInit(const uint8_t* p, int length, int pass)
{
    if (pass == 1) {
        // Pass 1 only counts; each two payload bytes are one action number.
        const int count = ++blockCount[block::InitEvent];
        eventActionWords += length / 2;
        tracef("parseInit(%d): count->%d actions=%d->%d", pass, count, length / 2, eventActionWords);
        return 0;
    }
    if (pass != 3)
        return 0;
    // An empty list stores 0 in the init slot instead of an address.
    if (length == 0) {
        putLittleEndian32(at(InitListOffset), 0);
        return 0;
    }
    // The address is taken before emitting because emitActionList advances writePosition. The slot
    // is written only once every record has been written, so with several init blocks the last
    // one's address ends in it.
    const uint32_t address = deviceAddress(writePosition);
    const int rc = emitActionList(p, length);
    if (rc < 0)
        return rc;
    putLittleEndian32(at(InitListOffset), address);
    return 0;
}

int ImageCompiler::parseKey(const uint8_t* p, int length, int pass)
{
    // Checked in every pass, so a short key block already fails pass 1.
    if (length < 3) {
        tracef("parseKey: len!");
        return result::Corrupted;
    }
    if (pass == 1) {
        const int count = ++blockCount[block::KeyEvent];
        // Three fixed bytes precede the action numbers, so a 9-byte block counts 3 words.
        const int words = (length - 3) / 2;
        eventActionWords += words;
        tracef("parseKey(%d): count->%d actions=%d->%d", pass, count, words, eventActionWords);
        return 0;
    }
    if (pass != 3)
        return 0;
    const uint8_t key = p[0];
    const uint8_t state = p[2];
    // Key 24 is passed over without writing anything; keys 0 to 23 with states 0 to 3 get a slot.
    if (key == 24)
        return 0;
    if (key > 24 || state > 3) {
        tracef("parseKey: key %u or state %u out of range", unsigned(key), unsigned(state));
        return result::KeyEventFailed;
    }
    // There are four 4-byte slots per key, one per state. Key 2 state 1 lands at 0x72 + 4 * 9 =
    // 0x96, and key 23 state 3 ends exactly at UnusedOffset.
    uint8_t* entry = at(KeyTableOffset + 4 * (key * 4 + state));
    if (length == 3) {
        putLittleEndian32(entry, 0);
        return 0;
    }
    const uint32_t address = deviceAddress(writePosition);
    const int rc = emitActionList(p + 3, length - 3);
    if (rc < 0)
        return rc;
    putLittleEndian32(entry, address);
    return 0;
}

int ImageCompiler::parseCan(const uint8_t* p, int length, int pass)
{
    if (length < 8) {
        tracef("parseCan: len!");
        return result::Corrupted;
    }
    if (pass == 1) {
        const int count = ++blockCount[block::CanMessageEvent];
        // Eight fixed bytes hold the channel at p[0], the extended flag at p[2] and the big-endian
        // identifier at p[3..6]; the rest are action numbers.
        const int words = (length - 8) / 2;
        eventActionWords += words;
        tracef("parseCan(%d): ext=%d count->%d actions=%d->%d", pass, int(p[2]), count, words,
               eventActionWords);
        return 0;
    }
    if (pass != 3)
        return 0;
    const uint8_t channel = p[0];
    if (channel > 1)
        return result::CanEventFailed;
    const uint32_t identifier = getBigEndian32(p + 3);
    if (p[2]) {
        if (identifier > 0x1FFFFFFF)
            return result::ExtendedIdOutOfRange;
        tracef("can->action: ext.ID not implemented!");
        return result::CanEventFailed;
    }
    if (identifier > 0x7FF)
        return result::StandardIdOutOfRange;
    // Example: channel 1, identifier 0x100 gives 0x4000 + 4 * (2048 + 256) = 0x6400.
    uint8_t* entry = at(CanRxTableOffset + 4 * (channel * RxChannelEntries + int(identifier)));
    if (length == 8) {
        putLittleEndian32(entry, 0);
        return 0;
    }
    const uint32_t address = deviceAddress(writePosition);
    const int rc = emitActionList(p + 8, length - 8);
    if (rc < 0)
        return rc;
    putLittleEndian32(entry, address);
    return 0;
}

int ImageCompiler::parseTimer(const uint8_t* p, int length, int pass)
{
    if (length < 6) {
        tracef("parseTimer: len!");
        return result::Corrupted;
    }
    // The timer number is read in every pass: pass 2 registers it and pass 3 looks up its table
    // index.
    const uint16_t number = getBigEndian16(p);
    if (pass == 1) {
        const int count = ++blockCount[block::TimerEvent];
        const int words = (length - 6) / 2;
        eventActionWords += words;
        tracef("parseTimer(%d): count->%d actions=%d->%d", pass, count, words, eventActionWords);
        return 0;
    }
    if (pass == 2) {
        tables.addTimer(number);
        return 0;
    }
    // Only pass 3 reaches this point; a timer with no actions leaves its entry's list field
    // untouched.
    if (length == 6)
        return 0;
    const int index = tables.findTimer(number);
    if (index < 0)
        return result::TimerUnknown;
    const uint32_t address = deviceAddress(writePosition);
    const int rc = emitActionList(p + 6, length - 6);
    if (rc < 0)
        return rc;
    // The list address goes at byte 8 of the 12-byte entry, so index 2 is written at 0x8000 + 24 +
    // 8 = 0x8020.
    putLittleEndian32(at(TablesOffset + TimerEntrySize * index + 8), address);
    return 0;
}

int ImageCompiler::parseAction(uint8_t type, const uint8_t* p, int length, int pass)
{
    const char* name = actionHandlerName(type);
    if (pass == 1) {
        if (!actionLengthAccepted(type, length)) {
            if (type == block::ActionSetCan || type == block::ActionModifyCanSignal
                || type == block::ActionCopyCanSignal)
                tracef("%s(%d): len!", name, pass);
            else
                tracef("%s: len!", name);
            return result::Corrupted;
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
        // p[0..1] is the action's big-endian number, and the offset is kept relative to data so
        // pass 3 can rebuild the payload pointer.
        actions.push_back({getBigEndian16(p), type, int(p - bytes), length});
        const int count = ++blockCount[type];
        if (type == block::ActionSetCan || type == block::ActionModifyCanSignal
            || type == block::ActionCopyCanSignal)
            ++telegramCapacity;
        tracef("%s(%d): count->%d actions->%ld", name, pass, count, static_cast<long>(actions.size()));
        return 0;
    }
    if (pass == 2)
        return collectTelegram(type, p, length);
    // Pass 3 writes nothing for action blocks; their records appear only where an event's list
    // names them.
    return 0;
}

int ImageCompiler::collectTelegram(uint8_t type, const uint8_t* p, int length)
{
    const char* name = actionHandlerName(type);
    switch (type) {
    case block::ActionSetCan: {
        // The channel at p[3] must be 0 or 1, and the flag at p[4] allows 29-bit identifiers at
        // p[5..8] instead of 11-bit ones.
        if (p[3] > 1)
            return result::ChannelOutOfRange;
        if (length < actionrecord::minimumPayload(type)) {
            tracef("%s(%d): len!", name, 2);
            return result::Corrupted;
        }
        const uint32_t identifier = getBigEndian32(p + 5);
        if (p[4] ? identifier > 0x1FFFFFFF : identifier > 0x7FF)
            return p[4] ? result::ExtendedIdOutOfRange : result::StandardIdOutOfRange;
        tables.addTelegram(p[3], p[4], identifier);
        return 0;
    }
    case block::ActionModifyCanSignal:
    case block::ActionCopyCanSignal:
        if (length != actionrecord::minimumPayload(type)) {
            tracef("%s(%d): len!", name, 2);
            return result::Corrupted;
        }
        if (p[3] > 1)
            return result::ChannelOutOfRange;
        tables.addTelegram(p[3], p[4], getBigEndian32(p + 5));
        // Copy actions also register a variable from the big-endian value at p[12..13] and the
        // byte at p[11].
        if (type == block::ActionCopyCanSignal)
            tables.addVariable(getBigEndian16(p + 12), p[11]);
        return 0;
    default:
        return 0;
    }
}

// Binary search that is valid only after the sort in compile(); returns the first entry with the
// number, or nullptr.
const ImageCompiler::ActionEntry* ImageCompiler::findAction(uint16_t number) const
{
    const auto it = std::lower_bound(actions.begin(), actions.end(), number,
                                     [](const ActionEntry& a, uint16_t n) { return a.number < n; });
    if (it == actions.end() || it->number != number)
        return nullptr;
    return &*it;
}

int ImageCompiler::emitActionList(const uint8_t* list, int byteLength)
{
    // An odd trailing byte is ignored, and an empty list emits nothing and returns 0.
    const int n = byteLength / 2;
    for (int i = 0; i < n; ++i) {
        const uint16_t number = getBigEndian16(list + 2 * i);
        const ActionEntry* action = findAction(number);
        if (!action) {
            tracef("action list: action %u not found", unsigned(number));
            return result::ActionUnknown;
        }
        // Only the final number's record carries LastInList. A failure stops the list at once, but
        // records already written stay in place.
        const int rc = emitAction(*action, i == n - 1 ? actionrecord::LastInList : 0);
        if (rc < 0)
            return rc;
    }
    return 0;
}

int ImageCompiler::emitAction(const ActionEntry& action, uint8_t lastFlag)
{
    uint8_t record[actionrecord::Size];
    const auto* payload = reinterpret_cast<const uint8_t*>(data.constData()) + action.offset;
    // The record is built in a local buffer and copied in only after the space check, so a failed
    // build or a full code area writes nothing.
    const int rc = actionrecord::build(record, action.type, payload, action.length, lastFlag, tables);
    if (rc < 0)
        return rc;
    // Example: with the code area at 0x8060, the last record that fits starts at 0xFFE0.
    if (writePosition + actionrecord::Size > int(SegmentSize)) {
        tracef("binaryCompile: code area full after %d records", records);
        return result::ImageTooLarge;
    }
    std::memcpy(at(writePosition), record, actionrecord::Size);
    writePosition += actionrecord::Size;
    ++records;
    return 0;
}

void ImageCompiler::fillVariableTable()
{
    const auto& variables = tables.variables();
    for (size_t i = 0; i < variables.size(); ++i) {
        uint8_t* entry = at(variableTableOffset + VariableEntrySize * int(i));
        // Only bytes 4 and 5 of each 8-byte entry are set: 1 for a size above 15, then the size;
        // the other bytes stay zero.
        entry[4] = variables[i].size > 15 ? 1 : 0;
        entry[5] = variables[i].size;
    }
}

void ImageCompiler::fillHeader()
{
    // All fields are little-endian. The counts fit 16 bits because compile() limits telegrams to
    // 65535 and the segment size bounds timers and variables.
    uint8_t* header = at(0);
    putLittleEndian32(header + 0x54, tables.telegramRam());
    putLittleEndian32(header + 0x58, tables.variableRam());
    putLittleEndian32(header + 0x5C, tables.timerRam());
    putLittleEndian16(header + 0x60, uint16_t(telegramCount()));
    putLittleEndian16(header + 0x62, uint16_t(variableCount()));
    putLittleEndian16(header + 0x64, uint16_t(timerCount()));
    putLittleEndian32(header + 0x66, variableTableAddress());
    putLittleEndian32(header + 0x6A, timerTableAddress());
    putLittleEndian16(header + 0x04, HeaderVersion);
    header[0] = 0xA5;
    header[1] = 'K';
    header[2] = 'R';
    header[3] = 'X';
    putLittleEndian16(header + 0x06, HeaderTag);
}

QByteArray ImageCompiler::segmentImage() const
{
    return QByteArray(reinterpret_cast<const char*>(workspace.data()), qsizetype(workspace.size()));
}

QList<ImageCompiler::Region> ImageCompiler::hexRegions() const
{
    auto bytes = [this](int offset, int length) {
        // Nothing outside the workspace (a compile that failed may leave offsets past it).
        if (workspace.empty() || offset < 0 || length < 0 || size_t(offset) + size_t(length) > workspace.size())
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(workspace.data() + offset), length);
    };
    // Addresses follow segmentBase, so segment 3 puts the key table at 0x30072 and the timer table
    // at 0x38000.
    const uint32_t base = segmentBase();
    // The header comes last, after every region whose address it holds.
    return {
        {base + KeyTableOffset, bytes(KeyTableOffset, KeyTableSize)},
        {timerTableAddress(), bytes(TablesOffset, TimerEntrySize * timerCount())},
        {variableTableAddress(), bytes(variableTableOffset, VariableEntrySize * variableCount())},
        {codeAreaAddress(), bytes(codeAreaOffset, actionrecord::Size * records)},
        {base, bytes(0, HeaderSize)},
    };
}
