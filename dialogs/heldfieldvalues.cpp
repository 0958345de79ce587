/*
 * Remembers, for each field, a value the field was given but cannot show, and replaces the field's
 * tool tip with one that names it. Each show function first watches the field, ends any earlier
 * hold, then sets the field and holds the value only when reading it back gives something else.
 * Every hold lives in one hash keyed by the widget, with the value in a QVariant, so number, text
 * and choice each read it back in their own type. watch connects a field's change signals once,
 * and each change calls forget, which drops the hold and puts back the saved tool tip.
 */
#include "dialogs/heldfieldvalues.h"

#include "common/latin1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

HeldFieldValues::HeldFieldValues(QObject* parent)
    : QObject(parent)
{
}

void HeldFieldValues::showNumber(QSpinBox* box, qint64 value)
{
    watch(box);
    // A box set to the value it already shows signals nothing, so the earlier hold is ended here
    // rather than left to the change signals.
    forget(box);
    // Example: with a range of 10 to 1000, a value of 5000 shows 1000 and is held; a value inside
    // the range is shown as it is and nothing is held.
    box->setValue(int(std::clamp<qint64>(value, box->minimum(), box->maximum())));
    if (box->value() != value)
        hold(box, value, QString::number(value));
}

void HeldFieldValues::showText(QLineEdit* edit, const QString& value, const QString& shown,
                               QString (*readBack)(const QLineEdit*))
{
    watch(edit);
    forget(edit);
    edit->setText(shown);
    // readBack is what the dialog would store from the field, so a text that an input mask or
    // length limit changes is held, and one that reads back equal is not.
    if (readBack(edit) != value)
        hold(edit, value, latin1::quotedText(value));
}

void HeldFieldValues::holdUnshownChoice(QComboBox* combo, int value, const QString& valueText)
{
    watch(combo);
    forget(combo);
    // A negative current index is how the combo box shows that no entry is selected.
    if (combo->currentIndex() < 0)
        hold(combo, value, valueText);
}

std::optional<qint64> HeldFieldValues::number(const QSpinBox* box) const
{
    const auto it = held.constFind(box);
    if (it == held.constEnd())
        return std::nullopt;
    return it->toLongLong();
}

std::optional<QString> HeldFieldValues::text(const QLineEdit* edit) const
{
    const auto it = held.constFind(edit);
    if (it == held.constEnd())
        return std::nullopt;
    return it->toString();
}

std::optional<int> HeldFieldValues::choice(const QComboBox* combo) const
{
    const auto it = held.constFind(combo);
    if (it == held.constEnd())
        return std::nullopt;
    return it->toInt();
}

void HeldFieldValues::forget(QWidget* field)
{
    // Only a field that had a hold gets its tool tip back; a field without one keeps its current
    // tool tip.
    if (held.remove(field) > 0)
        field->setToolTip(ownToolTips.take(field));
}

void HeldFieldValues::hold(QWidget* field, const QVariant& value, const QString& valueText)
{
    held.insert(field, value);
    // Every caller runs forget first, so the tool tip saved here is the field's own and never an
    // earlier hold's.
    ownToolTips.insert(field, field->toolTip());
    field->setToolTip(tr("Kept as loaded: %1. This field cannot show it; changing the field replaces it.")
                          .arg(valueText));
}

void HeldFieldValues::watch(QSpinBox* box)
{
    if (watched.contains(box))
        return;
    watched.insert(box, true);
    // The box's own editor changes with every keystroke, also when the typed number equals the
    // shown one (the box itself then signals nothing). A step (arrow keys, the arrow buttons,
    // the wheel) changes the value without a signal of the editor.
    if (auto* editor = box->findChild<QLineEdit*>())
        connect(editor, &QLineEdit::textChanged, this, [this, box] { forget(box); });
    else
        connect(box, &QSpinBox::textChanged, this, [this, box] { forget(box); });
    // valueChanged covers steps and setValue, which change the value without a keystroke in the
    // editor.
    connect(box, &QSpinBox::valueChanged, this, [this, box] { forget(box); });
}

void HeldFieldValues::watch(QLineEdit* edit)
{
    if (watched.contains(edit))
        return;
    watched.insert(edit, true);
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { forget(edit); });
}

void HeldFieldValues::watch(QComboBox* combo)
{
    if (watched.contains(combo))
        return;
    watched.insert(combo, true);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { forget(combo); });
}
