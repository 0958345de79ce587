#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAbstractSpinBox;
class QLineEdit;
class QWidget;

// Number boxes (spin boxes) that give the user what they show.
//
// The toolkit's box takes each keystroke as its value and keeps the last number it could read
// while its text names none (emptied, a lone sign, a number below its range still being
// typed); Return then confirms that unseen number, and the box shows it again only when it is
// left. A guarded box instead:
// - swallows Return and Enter while its text names no number it takes, so that the keyboard
//   stays in it and no dialog confirms what it does not show;
// - shows the number it holds again when it is left, as before, but not when a menu or another
//   popup takes the keyboard for a moment (its text stays as it is);
// - undoes and redoes through the texts it has shown (see ShownTextHistory).
namespace numberbox {

// Guards the box; once for a box, later calls do nothing.
void guard(QAbstractSpinBox* box);
// Guards every spin box inside the widget, and calls `changed` after each change of a box's
// shown text (to judge OK anew), until `stopReporting`.
void guardAll(QWidget* widget, const std::function<void()>& changed);
// Ends the calls of guardAll's `changed`. A dialog whose form goes before the dialog itself
// calls it in its destructor: the dialog's own destructor hides it, and a box that loses the
// keyboard then shows its number again.
void stopReporting(QWidget* widget);

// The box's editor, whose text the box shows.
QLineEdit* editorOf(const QAbstractSpinBox* box);
// Whether the box's text names a number it takes.
bool showsNumber(const QAbstractSpinBox* box);
// Whether every spin box inside the widget that the user sees and can edit names a number.
bool allShowNumbers(const QWidget* widget);

// The number text as the toolkit reads it in every locale. Some locales write a number's sign
// with an invisible direction mark (Arabic "\u061C-", Hebrew "\u200E-", Persian "\u200E\u2212"),
// which the toolkit writes but does not read back; and it takes the minus sign U+2212 before
// digits but not on its own, as the first key of a negative number. The text without its marks
// (Unicode's format characters) and with the keyboard's "-" for U+2212 is read the same in
// every locale.
QString readableNumber(const QString& text);

} // namespace numberbox
