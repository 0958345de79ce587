#pragma once

// Result codes of the image compiler and the HEX writer (messages: errorCodeText).
namespace imageresult {

constexpr int Ok = 0;
constexpr int Failed = -1;                 // block file unreadable or too large, HEX file not written
constexpr int VersionMismatch = -1000;
constexpr int UnknownType = -1002;
constexpr int Corrupted = -1003;           // no marker, or a block shorter than its handler reads
constexpr int ImageTooLarge = -1005;       // tables and records would pass the end of the segment
constexpr int VariableUnknown = -1010;
constexpr int ChannelOutOfRange = -1101;
constexpr int StandardIdOutOfRange = -1102;
constexpr int ExtendedIdOutOfRange = -1103;
constexpr int TelegramUnknown = -1104;
constexpr int ActionFailed = -2000;
constexpr int ActionUnknown = -2002;
constexpr int KeyEventFailed = -3100;
constexpr int CanRxEventFailed = -3200;
constexpr int TimerUnknown = -3301;

} // namespace imageresult
