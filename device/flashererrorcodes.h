#pragma once

#include <QMetaType>

// The outcome of one download as the window reads it.
enum FlasherErrorCodes : int {
    FLASHER_OK = 0,
    FLASHER_NOT_IN_UPDATE_MODE = 1,   // also: the serial port cannot be opened
    FLASHER_DOWNLOAD_FAILED = 2,
    FLASHER_TIMEOUT = 3,              // the device did not come back after erasing or after the data
};

Q_DECLARE_METATYPE(FlasherErrorCodes)
