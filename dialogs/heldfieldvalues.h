#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;

// Values that a field was given but cannot show as they are: a number outside a spin box's
// range, a text longer than its line edit takes or one that its input mask cannot show, a code
// that no entry of a combo box stands for. A held value is read back in place of what the field
// shows until the field changes (the user edits it, or it is set again), so that confirming a
// dialog keeps every value the user left alone. While a value is held, the field's tool tip
// names it.
class HeldFieldValues : public QObject
{
public:
    explicit HeldFieldValues(QObject* parent = nullptr);

    // Shows the value in the box, clamped into its range; holds it when the box cannot show it.
    void showNumber(QSpinBox* box, qint64 value);
    // Sets the field's text to `shown` and holds `value` when `readBack` (what the dialog reads
    // from the field after that) differs from it.
    void showText(QLineEdit* edit, const QString& value, const QString& shown,
                  QString (*readBack)(const QLineEdit*));

    // Holds the value when the combo box, just set from it, shows no entry (nothing selected);
    // `valueText` names it in the tool tip. The hold ends when the user picks an entry.
    void holdUnshownChoice(QComboBox* combo, int value, const QString& valueText);

    std::optional<qint64> number(const QSpinBox* box) const;
    std::optional<QString> text(const QLineEdit* edit) const;
    std::optional<int> choice(const QComboBox* combo) const;

    // Ends the field's hold on its every change. The functions above do this; a caller that
    // reads the field back on its changes does it first, so that the hold has ended then.
    void watch(QSpinBox* box);
    void watch(QLineEdit* edit);
    void watch(QComboBox* combo);

private:
    void forget(QWidget* field);
    void hold(QWidget* field, const QVariant& value, const QString& valueText);

    QHash<const QWidget*, QVariant> held;
    // The field's own tool tip, put back when the hold ends.
    QHash<const QWidget*, QString> ownToolTips;
    QHash<const QWidget*, bool> watched;
};
