#include "dialogs/canbytestext.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>

namespace canbytestext {

namespace {
constexpr QChar Unfilled = QLatin1Char('_');
// How engineers write a hexadecimal number, and how one pasted may begin.
const QString NumberPrefix = QStringLiteral("0x");

// A pair with one digit or none is the byte of its digits.
QString filledPair(QString pair)
{
    pair.remove(Unfilled);
    return pair.rightJustified(2, QLatin1Char('0'));
}

// The parts of a pasted text, each meant to be one byte: split at blanks, or a run without
// blanks cut into pairs.
QStringList pastedParts(const QString& bytes)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    if (bytes.contains(blanks) || bytes.size() <= 2)
        return bytes.split(blanks, Qt::SkipEmptyParts);
    if (bytes.size() % 2 != 0)
        return {};
    QStringList pairs;
    for (int i = 0; i < bytes.size(); i += 2)
        pairs << bytes.mid(i, 2);
    return pairs;
}
} // namespace

QString shownText(const QString& stored)
{
    const std::optional<QByteArray> bytes = messageBytes(stored);
    return bytes ? pairsText(*bytes) : QString();
}

QString fieldText(const QLineEdit* field)
{
    QStringList pairs;
    for (const QString& pair : field->displayText().split(QLatin1Char(' ')))
        pairs << filledPair(pair);
    return pairs.join(QLatin1Char(' '));
}

std::optional<QString> pastedPairs(const QString& pasted)
{
    static const QRegularExpression pair(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f_]{1,2}")));
    QString bytes = pasted.trimmed();
    if (bytes.startsWith(NumberPrefix, Qt::CaseInsensitive))
        bytes = bytes.mid(NumberPrefix.size()).trimmed();
    const QStringList parts = pastedParts(bytes);
    if (parts.isEmpty() || parts.size() > MessageBytes)
        return std::nullopt;
    QString run;
    for (const QString& part : parts) {
        if (!pair.match(part).hasMatch())
            return std::nullopt;
        run += filledPair(part);
    }
    return run;
}

} // namespace canbytestext
