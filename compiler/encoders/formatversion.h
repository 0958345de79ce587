#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The block of the block format's version (type 0x00). The version is the format's own,
// 0.0.0.11, the same for every configuration; the configuration's version item is not part
// of it.
using FormatVersion = std::array<uint16_t, 4>;
constexpr FormatVersion CurrentFormatVersion = {0, 0, 0, 11};

// Four payload bytes, the low byte of each number: 00 00 04 00 00 00 0B for the current one.
QByteArray formatVersionBlock(const FormatVersion& version = CurrentFormatVersion);

// From dotted text such as "0.0.0.11": exactly four decimal numbers of 0 to 255, else nothing.
std::optional<QByteArray> formatVersionBlock(const QString& dotted);
