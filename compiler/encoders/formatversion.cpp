/*
 * Builds the format version block either from four numbers or from dotted text. The text form
 * validates and converts first, then reuses the array form.
 */
#include "compiler/encoders/formatversion.h"

#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"

#include <QStringList>

QByteArray formatVersionBlock(const FormatVersion& version)
{
    QByteArray payload;
    for (const uint16_t number : version)
        payload.append(char(number & 0xFF));
    return blockcode::block(block::FormatVersion, payload);
}

std::optional<QByteArray> formatVersionBlock(const QString& dotted)
{
    // KeepEmptyParts turns "0..0.11" into four parts, one of them empty. toUInt then rejects the
    // empty part, so the text is never accepted as three parts.
    const QStringList parts = dotted.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    FormatVersion version{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint number = parts.at(i).toUInt(&ok, 10);
        if (!ok || number > 0xFF)
            return std::nullopt;
        version[size_t(i)] = uint16_t(number);
    }
    return formatVersionBlock(version);
}
