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

// Pastes the text at the field's cursor through the clipboard.
inline void paste(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    field->paste();
}
