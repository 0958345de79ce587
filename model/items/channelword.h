#pragma once

#include <QString>

// The word that names a CAN channel, in the configuration file and in every text the user
// reads: "CAN_1" for channel 0, "CAN_2" for channel 1, "CAN_?" for any other number.
inline QString channelWord(int channel)
{
    switch (channel) {
    case 0: return QStringLiteral("CAN_1");
    case 1: return QStringLiteral("CAN_2");
    default: return QStringLiteral("CAN_?");
    }
}
