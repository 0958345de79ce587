/*
 * Keeps every result code in one X-macro table, with one row of name, code and fixed English
 * message for each. The table is expanded here into named constants in namespace result, and in
 * resultcodes.cpp into the switch cases of errorCodeText, so a row added to it gives both a
 * constant and its message at once. Because of that switch, each code may appear in only one row:
 * two rows with the same code would make duplicate case labels and fail to compile, and two rows
 * with the same name collide as constants. A code outside the table gets the generic "Error: code
 * = <code>" text.
 */
#pragma once

// Result codes: 0 for success, negative for errors (families by subsystem: -1000 the image,
// -2000 actions, -3000 events, -10000 the device link, -20000 the CSV reader and the check,
// -21000 keys, -30000 and -40000 the check), and the two positive codes of the device link.
using ResultCode = int;

// The one table of result codes: name, code and the fixed English message, in code families.
// X(name, code, text) for each; it makes the named constants below and errorCodeText's table.
#define TRELON_RESULT_CODES(X) \
    X(DeviceNotTurnedOn,            23, "Device is not turned on") \
    X(CannotOpenComPort,            24, "Cannot open COM port") \
    X(DownloadRunning,              25, "A download to the Trelon is still running") \
    X(Failed,                       -1, "Error") \
    X(VersionMismatch,           -1000, "Configuration version mismatch between client and firmware") \
    X(ConfigNameFailed,          -1001, "Cannot read configuration name") \
    X(UnknownType,               -1002, "Unknown or unsupported data type") \
    X(Corrupted,                 -1003, "Data set corrupted") \
    X(ImageTooLarge,             -1005, "Configuration too large for the device memory") \
    X(VariableUnknown,           -1010, "Variable used but not initialised properly") \
    X(ChannelFailed,             -1100, "Error reading CAN channel settings") \
    X(ChannelOutOfRange,         -1101, "CAN channel number out of range") \
    X(StandardIdOutOfRange,      -1102, "CAN identifier out of range (standard ID)") \
    X(ExtendedIdOutOfRange,      -1103, "CAN identifier out of range (extended ID)") \
    X(MessageUnknown,            -1104, "CAN message used but not initialised properly") \
    X(ActionFailed,              -2000, "Error when processing action") \
    X(ActionTypeUnknown,         -2001, "Action type unknown or not supported") \
    X(ActionUnknown,             -2002, "Action identifier used by event but action not configured") \
    X(InitEventFailed,           -3000, "Error while reading the initial event") \
    X(KeyEventFailed,            -3100, "Error while reading a keyboard event") \
    X(CanEventFailed,            -3200, "Error while reading a CAN Rx event") \
    X(TimerEventFailed,          -3300, "Error while reading a Timer event") \
    X(TimerUnknown,              -3301, "Timer used but not initialised properly") \
    X(FlasherTimeout,           -10000, "flasher error: timeout") \
    X(NotInUpdateMode,          -10002, "Trelon is not in update mode") \
    X(TransmissionFailed,       -10005, "Transmission failed") \
    X(TransmissionCanceled,     -10006, "Transmission canceled") \
    X(TransmissionTimeout,      -10007, "Transmission failed: timeout") \
    X(CompilerCanceled,         -10008, "Compiler canceled") \
    X(CompilerFailed,           -10009, "Compiler failed") \
    X(NoIdentifier,             -20000, "Line does not provide an identifier") \
    X(KeyEventNotCreated,       -20001, "Key event has not been created") \
    X(TimerEventNotCreated,     -20002, "Timer event has not been created") \
    X(InitEventNotCreated,      -20003, "Initial event has not been created") \
    X(ActionKindUnknown,        -20004, "Action has not been created due to failing type identifier") \
    X(TooFewFields,             -20005, "Not enough parameters") \
    X(InhibitIndexInvalid,      -20006, "Value for the inhibit index needs to be an integer or is not set") \
    X(ScreenInvalid,            -20007, "Value for screen needs to be an integer or is not set") \
    X(XInvalid,                 -20008, "Value for x position needs to be an integer within 1 .. 20") \
    X(YInvalid,                 -20009, "Value for y position needs to be an integer within 1 .. 4") \
    X(ParameterInvalid,         -20011, "Value for parameter needs to be an integer or is not set") \
    X(CanChannelInvalid,        -20012, "CAN channel was not set to channel 1 or channel 2 or is not set at all") \
    X(CanIdNotSet,              -20013, "CAN ID not set") \
    X(CanMessageNotDefined,     -20014, "CAN message not defined") \
    X(VariableNotDefined,       -20015, "Variable not defined") \
    X(ExtendedFlagNotSet,       -20016, "Extended CAN flag not specified") \
    X(DlcNotSet,                -20017, "DLC value not set") \
    X(DataBytesNotHex,          -20018, "Data bytes needs to be hex value or is not set at all") \
    X(DataMaskNotHex,           -20019, "Data mask needs to be hex value or is not set at all") \
    X(OpcodeInvalid,            -20020, "Opcode has wrong format") \
    X(StartBitInvalid,          -20021, "Value for start bit needs to be integer or is not set at all") \
    X(DataLengthInvalid,        -20022, "Value for data length needs to be integer or is not set at all") \
    X(ValueNotSet,              -20023, "Value not set") \
    X(EndianNotSet,             -20024, "Endian not set") \
    X(MinimumNotSet,            -20025, "Minimum limit not set") \
    X(MaximumNotSet,            -20026, "Maximum limit not set") \
    X(VariableNameNotSet,       -20027, "Variable name not set") \
    X(OffsetNotSet,             -20028, "Offset not set") \
    X(LengthNotSet,             -20029, "Length not set") \
    X(ActionNotDefined,         -20030, "Action is connected to an event, but is not defined") \
    X(NotHex,                   -20032, "Value is not in hex format") \
    X(ScaleOutOfRange,          -20033, "Scale is out of range") \
    X(SyntaxError,              -20034, "Syntax error") \
    X(ValueExceedsRange,        -20035, "Value / Step is larger than range set by minimum and maximum limits") \
    X(MinimumAboveMaximum,      -20036, "Minimum is set larger than maximum limit") \
    X(StandardIdTooLarge,       -20037, "CAN ID exceeds maximum value 0x7FF for standard identifiers (11 bit)") \
    X(ExtendedIdTooLarge,       -20038, "CAN ID exceeds maximum value or 0x1FFFFFFF for extended identifiers (29 bit)") \
    X(CharacterNotHeld,         -20039, "Text holds a character that neither the configuration file nor the device can hold") \
    X(FieldNotRead,             -20040, "A field of the configuration file did not read") \
    X(LineNotUtf8,              -20041, "Line is not valid UTF-8, although the file begins with the UTF-8 byte-order mark") \
    X(ValueChanged,             -20042, "A value of the configuration file does not fit its field") \
    X(TextQuoted,               -20043, "A text is quoted as a spreadsheet quotes it") \
    X(FieldPastEnd,             -20044, "A field after the last field of its line is not read") \
    X(TextHoldsFieldSeparator,  -20045, "A text quoted as a spreadsheet quotes it holds the field separator") \
    X(LineQuoted,               -20046, "A line begins with a text quoted as a spreadsheet quotes it") \
    X(KeyNotDefined,            -21000, "Key not defined") \
    X(KeyInvalid,               -21001, "Illegal value for key") \
    X(KeyStateNotSet,           -21002, "Key state not set") \
    X(NothingDefined,           -30000, "Neither actions nor events defined") \
    X(ChannelNameNotDefined,    -30001, "CAN channel name not defined") \
    X(BaudrateInvalid,          -30002, "CAN channel baudrate not set correctly") \
    X(ChannelTooFast,           -30003, "CAN channel speed set too fast for selected transceiver") \
    X(EventWithoutActions,      -30004, "Event has no associated actions") \
    X(DuplicateIdentifier,      -30005, "Multiple entries of this identifier exist in database") \
    X(DuplicateWithOtherValues, -30006, "Multiple entries exist with same identifier, but different values assigned") \
    X(NameDoesNotFitId,         -30007, "Name does not fit to ID") \
    X(ActionWithoutValues,      -30008, "Action is created, but has no values") \
    X(ActionNotConfigured,      -30011, "Action identifier used by event but action not configured") \
    X(ActionListEmpty,          -40000, "Actionlist of event is empty") \
    X(ActionNotAssigned,        -40001, "Action is not assigned to an event")

namespace result {

// Ok stands outside the table, so it has no message of its own: errorCodeText(0) finds no case and
// gives "Error: code = 0". A code means success only when it equals 0, and the table's positive
// codes 23 to 25 are not success although they are positive.
constexpr ResultCode Ok = 0;
// Each row becomes one constant and its text is dropped: X(Failed, -1, "Error") gives constexpr
// ResultCode Failed = -1;. The constants are constexpr ints, so they can serve as case labels and
// in other constant expressions. Because ResultCode is an int, a name from the table and a
// returned int compare without conversion.
#define TRELON_RESULT_CONSTANT(name, code, text) constexpr ResultCode name = code;
// The expansion lands inside namespace result, so callers write result::Failed. The #undef right
// after frees the helper macro's name for the expansion in resultcodes.cpp. A code declared after
// the table, like LineNotRead (-5), gets no message as long as no row uses the same number: -5 is
// in no row, so errorCodeText(-5) gives "Error: code = -5".
TRELON_RESULT_CODES(TRELON_RESULT_CONSTANT)
#undef TRELON_RESULT_CONSTANT

// Codes without a message of their own (errorCodeText gives "Error: code = <code>").
// The reader's status of a line that its item could not read at all.
constexpr ResultCode LineNotRead = -5;

} // namespace result

// The names the device link started with.
enum : int {
    // This is an unnamed enum with int as its underlying type, so its enumerators convert to int
    // without a cast and RESULT_OK compares directly with a ResultCode. Each takes its value from
    // the table's constant, so RESULT_OK is 0, RESULT_DEVICE_NOT_TURNED_ON is 23 and
    // RESULT_CANNOT_OPEN_COM_PORT is 24. The two names of one code therefore cannot drift apart.
    RESULT_OK = result::Ok,
    // 23 is the first of the table's positive codes, and errorCodeText(23) gives "Device is not
    // turned on".
    RESULT_DEVICE_NOT_TURNED_ON = result::DeviceNotTurnedOn,
    // Code 24's message is "Cannot open COM port". Because these names sit at namespace scope,
    // they are visible without the result:: prefix wherever the header is included.
    RESULT_CANNOT_OPEN_COM_PORT = result::CannotOpenComPort,
};

// The fixed English message of a result code. A code without a message of its own gives
// "Error: code = <code>", formatted into a buffer private to the calling thread; that text
// stays valid until the same thread asks for the next unlisted code.
const char* errorCodeText(int code);
