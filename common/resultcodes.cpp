#include "common/resultcodes.h"

#include <cstdio>

namespace {

const char* listedText(int code)
{
    switch (code) {
    case 23: return "Device is not turned on";
    case 24: return "Cannot open COM port";
    case -1: return "Error";
    case -1000: return "Configuration version mismatch between client and firmware";
    case -1001: return "Cannot read configuration name";
    case -1002: return "Unknown or unsupported data type";
    case -1003: return "Data set corrupted";
    case -1005: return "Configuration too large for the device memory";
    case -1010: return "Variable used but not initialised properly";
    case -1100: return "Error reading CAN channel settings";
    case -1101: return "CAN channel number out of range";
    case -1102: return "CAN identifier out of range (standard ID)";
    case -1103: return "CAN identifier out of range (extended ID)";
    case -1104: return "CAN message used but not initialised properly";
    case -2000: return "Error when processing action";
    case -2001: return "Action type unknown or not supported";
    case -2002: return "Action identifier used by event but action not configured";
    case -3000: return "Error while reading the initial event";
    case -3100: return "Error while reading a keyboard event";
    case -3200: return "Error while reading a CAN Rx event";
    case -3300: return "Error while reading a Timer event";
    case -3301: return "Timer used but not initialised properly";
    case -10000: return "flasher error: timeout";
    case -10002: return "Trelon is not in update mode";
    case -10005: return "Transmission failed";
    case -10006: return "Transmission canceled";
    case -10007: return "Transmission failed: timeout";
    case -10008: return "Compiler canceled";
    case -10009: return "Compiler failed";
    case -20000: return "Line does not provide an identifier";
    case -20001: return "Key event has not been created";
    case -20002: return "Timer event has not been created";
    case -20003: return "Initial event has not been created";
    case -20004: return "Action has not been created due to failing type identifier";
    case -20005: return "Not enough parameters";
    case -20006: return "Value for the inhibit index needs to be an integer or is not set";
    case -20007: return "Value for screen needs to be an integer or is not set";
    case -20008: return "Value for x position needs to be an integer within 1 .. 20";
    case -20009: return "Value for y position needs to be an integer within 1 .. 4";
    case -20011: return "Value for parameter needs to be an integer or is not set";
    case -20012: return "CAN channel was not set to channel 1 or channel 2 or is not set at all";
    case -20013: return "CAN ID not set";
    case -20014: return "CAN message not defined";
    case -20015: return "Variable not defined";
    case -20016: return "Extended CAN flag not specified";
    case -20017: return "DLC value not set";
    case -20018: return "Data bytes needs to be hex value or is not set at all";
    case -20019: return "Data mask needs to be hex value or is not set at all";
    case -20020: return "Opcode has wrong format";
    case -20021: return "Value for start bit needs to be integer or is not set at all";
    case -20022: return "Value for data length needs to be integer or is not set at all";
    case -20023: return "Value not set";
    case -20024: return "Endian not set";
    case -20025: return "Minimum limit not set";
    case -20026: return "Maximum limit not set";
    case -20027: return "Variable name not set";
    case -20028: return "Offset not set";
    case -20029: return "Length not set";
    case -20030: return "Action is connected to an event, but is not defined";
    case -20032: return "Value is not in hex format";
    case -20033: return "Scale is out of range";
    case -20034: return "Syntax error";
    case -20035: return "Value / Step is larger than range set by minimum and maximum limits";
    case -20036: return "Minimum is set larger than maximum limit";
    case -20037: return "CAN ID exceeds maximum value 0x7FF for standard identifiers (11 bit)";
    case -20038: return "CAN ID exceeds maximum value or 0x1FFFFFFF for extended identifiers (29 bit)";
    case -21000: return "Key not defined";
    case -21001: return "Illegal value for key";
    case -21002: return "Key state not set";
    case -30000: return "Neither actions nor events defined";
    case -30001: return "CAN channel name not defined";
    case -30002: return "CAN channel baudrate not set correctly";
    case -30003: return "CAN channel speed set too fast for selected transceiver";
    case -30004: return "Event has no associated actions";
    case -30005: return "Multiple entries of this identifier exist in database";
    case -30006: return "Multiple entries exist with same identifier, but different values assigned";
    case -30007: return "Name does not fit to ID";
    case -30008: return "Action is created, but has no values";
    case -30011: return "Action identifier used by event but action not configured";
    case -40000: return "Actionlist of event is empty";
    case -40001: return "Action is not assigned to an event";
    default: return nullptr;
    }
}

} // namespace

const char* errorCodeText(int code)
{
    if (const char* text = listedText(code))
        return text;
    // "Error: code = -2147483648" is 25 characters; one more for the terminator.
    thread_local char unlisted[32];
    std::snprintf(unlisted, sizeof unlisted, "Error: code = %d", code);
    return unlisted;
}
