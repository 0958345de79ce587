#include "dialogs/freetextvalidator.h"

#include "common/latin1.h"

#include <QLineEdit>

#include <algorithm>

namespace {

const QString LineBreaks = QStringLiteral("\r\n");

// A line break by its name; any other character as every message names it: a control
// character by its code (it shows as nothing), a byte of the file that is no UTF-8 as that byte.
QString shownCharacter(const QString& character)
{
    if (LineBreaks.contains(character))
        return FreeTextValidator::tr("a line break");
    return latin1::shown(character);
}

// What an edit that turned `before` into `after` put in: the part of `after` between the
// longest start and the longest end the two share.
QStringView putIn(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before.at(start) == after.at(start))
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before.at(before.size() - 1 - end) == after.at(after.size() - 1 - end))
        ++end;
    return QStringView(after).mid(start, after.size() - start - end);
}

} // namespace

FreeTextValidator::FreeTextValidator(QLineEdit* field, const QString& refused, Holds holds)
    : QValidator(field), refused(refused + LineBreaks), holds(holds), fieldText(field->text()), heldTexts{field->text()}
{
    field->setValidator(this);
    // Every change the field takes, typed or set, is the text the next edit is judged against.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        fieldText = text;
        heldTexts.insert(text);
    });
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
    heldTexts = {text};
}

void FreeTextValidator::tolerate(const QStringList& texts)
{
    tolerated = texts;
}

bool FreeTextValidator::refuses(QChar c) const
{
    const bool ruleHolds = holds == Holds::Text ? latin1::textHolds(c) : latin1::holds(c);
    return !ruleHolds || refused.contains(c);
}

bool FreeTextValidator::takes(QChar c) const
{
    return !refuses(c);
}

bool FreeTextValidator::accepts(const QString& text) const
{
    return std::none_of(text.cbegin(), text.cend(), [this](QChar c) { return refuses(c); });
}

QString FreeTextValidator::refusal(const QString& what, const QString& text) const
{
    const auto found = std::find_if(text.cbegin(), text.cend(), [this](QChar c) { return refuses(c); });
    if (found == text.cend())
        return QString();
    return tr("%1 holds %2, which the configuration file cannot hold there.")
        .arg(what, shownCharacter(latin1::characterAt(text, found - text.cbegin())));
}

QValidator::State FreeTextValidator::validate(QString& input, int&) const
{
    const QStringView added = putIn(fieldText, input);
    const bool addsUntaken = std::any_of(added.cbegin(), added.cend(), [this](QChar c) { return !takes(c); });
    if (addsUntaken && !heldTexts.contains(input) && !tolerated.contains(input))
        return Invalid;
    return accepts(input) ? Acceptable : Intermediate;
}
