#include "dialogs/freetextvalidator.h"

#include <QHash>
#include <QLineEdit>

namespace {

const QString LineBreaks = QStringLiteral("\r\n");

QString shownCharacter(QChar c)
{
    if (LineBreaks.contains(c))
        return FreeTextValidator::tr("a line break");
    return QLatin1Char('\'') + c + QLatin1Char('\'');
}

} // namespace

FreeTextValidator::FreeTextValidator(QLineEdit* field, const QString& refused)
    : QValidator(field), refused(refused + LineBreaks), fieldText(field->text())
{
    field->setValidator(this);
    // Every change the field takes, typed or set, is the text the next edit is judged against.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { fieldText = text; });
}

FreeTextValidator* FreeTextValidator::of(QLineEdit* field)
{
    return field->findChild<FreeTextValidator*>(QString(), Qt::FindDirectChildrenOnly);
}

void FreeTextValidator::setRefused(const QString& characters)
{
    refused = characters + LineBreaks;
}

void FreeTextValidator::expect(const QString& text)
{
    fieldText = text;
}

void FreeTextValidator::tolerate(const QStringList& texts)
{
    tolerated = texts;
}

bool FreeTextValidator::takes(QChar c) const
{
    return !refused.contains(c);
}

bool FreeTextValidator::accepts(const QString& text) const
{
    for (const QChar c : text) {
        if (refused.contains(c))
            return false;
    }
    return true;
}

QString FreeTextValidator::refusal(const QString& what, const QString& text) const
{
    for (const QChar c : text) {
        if (refused.contains(c))
            return tr("%1 holds %2, which the configuration file cannot hold there.").arg(what, shownCharacter(c));
    }
    return QString();
}

bool FreeTextValidator::addsUntaken(const QString& before, const QString& after) const
{
    QHash<QChar, int> room;
    for (const QChar c : before) {
        if (!takes(c))
            ++room[c];
    }
    for (const QChar c : after) {
        if (!takes(c) && --room[c] < 0)
            return true;
    }
    return false;
}

QValidator::State FreeTextValidator::validate(QString& input, int&) const
{
    if (addsUntaken(fieldText, input) && !(tolerated.contains(input) && accepts(input)))
        return Invalid;
    return accepts(input) ? Acceptable : Intermediate;
}
