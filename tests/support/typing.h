#pragma once

// Test helpers: editing a field as a user does, with the keyboard and the clipboard.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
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
