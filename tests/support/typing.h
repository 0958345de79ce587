#pragma once

// Test helpers: editing a field as a user does, with the keyboard and the clipboard.

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QtTest>

// Replaces the field's content by typing, as a user does: select all, delete, type.
inline void retype(QWidget* field, const QString& keys)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, keys);
}

// Types the text one character at a time, each with a key event that carries it, as a
// keyboard whose layout has those keys does. QTest::keyClicks sends no text for a character
// beyond Latin-1, so that it cannot show that such a character is refused.
inline void typeCharacters(QWidget* field, const QString& text)
{
    for (const char32_t c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

// Pastes the text at the field's cursor through the clipboard.
inline void paste(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    field->paste();
}

// Plays the steps with the keyboard where its focus is, put in the field first (in the field
// when its window has no focus): "type:" and "paste:" (Ctrl+V) followed by their text, or one
// of the keys Home, End, Left, Delete, Backspace, Tab, Backtab, SelectAll, Undo, Redo.
// "Undo*" and "Redo*" press theirs ten times, more than any of the tests' edits takes, as a
// user presses until nothing changes any more.
inline void playKeys(QWidget* field, const QStringList& steps)
{
    field->setFocus();
    const auto target = [field] {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : field;
    };
    for (const QString& step : steps) {
        const int presses = step.endsWith(QLatin1Char('*')) ? 10 : 1;
        if (step.startsWith(QLatin1String("type:"))) {
            typeCharacters(target(), step.mid(5));
        } else if (step.startsWith(QLatin1String("paste:"))) {
            QGuiApplication::clipboard()->setText(step.mid(6));
            QTest::keyClick(target(), Qt::Key_V, Qt::ControlModifier);
        } else if (step.startsWith(QLatin1String("Undo"))) {
            for (int press = 0; press < presses; ++press)
                QTest::keyClick(target(), Qt::Key_Z, Qt::ControlModifier);
        } else if (step.startsWith(QLatin1String("Redo"))) {
            for (int press = 0; press < presses; ++press)
                QTest::keySequence(target(), QKeySequence::Redo);
        } else if (step == QLatin1String("SelectAll")) {
            QTest::keyClick(target(), Qt::Key_A, Qt::ControlModifier);
        } else {
            const QHash<QString, Qt::Key> keys{{"Home", Qt::Key_Home},         {"End", Qt::Key_End},
                                               {"Left", Qt::Key_Left},         {"Delete", Qt::Key_Delete},
                                               {"Backspace", Qt::Key_Backspace}, {"Tab", Qt::Key_Tab},
                                               {"Backtab", Qt::Key_Backtab}};
            if (!keys.contains(step))
                qFatal("unknown step %s", qPrintable(step));
            QTest::keyClick(target(), keys.value(step));
        }
    }
}
