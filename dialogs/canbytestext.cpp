#include "dialogs/canbytestext.h"

#include "model/items/hexbytes.h"

#include <QLineEdit>
#include <QStringList>

namespace canbytestext {

namespace {
constexpr int MessageBytes = 8;
constexpr QChar Unfilled = QLatin1Char('_');
}

QString shownText(const QString& stored)
{
    const std::optional<QByteArray> bytes = hexBytes(stored);
    if (!bytes || bytes->size() > MessageBytes)
        return QString();
    QStringList pairs;
    for (int i = 0; i < MessageBytes; ++i) {
        const uint8_t byte = i < bytes->size() ? uint8_t(bytes->at(i)) : 0;
        pairs << QStringLiteral("%1").arg(uint(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return pairs.join(QLatin1Char(' '));
}

QString fieldText(const QLineEdit* field)
{
    QStringList pairs;
    for (QString pair : field->displayText().split(QLatin1Char(' '))) {
        pair.remove(Unfilled);
        pairs << pair.rightJustified(2, QLatin1Char('0'));
    }
    return pairs.join(QLatin1Char(' '));
}

} // namespace canbytestext
