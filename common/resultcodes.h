#pragma once

// Result codes: 0 for success, negative for errors (families by subsystem), and the two
// positive codes of the device link.
using ResultCode = int;

enum : int {
    RESULT_OK = 0,
    RESULT_DEVICE_NOT_TURNED_ON = 23,
    RESULT_CANNOT_OPEN_COM_PORT = 24,
};

// The fixed English message of a result code. A code without a message of its own gives
// "Error: code = <code>", formatted into a buffer private to the calling thread; that text
// stays valid until the same thread asks for the next unlisted code.
const char* errorCodeText(int code);
