#pragma once

// Test helpers: a window shown as exec() shows it, and keys pressed where its keyboard focus
// is, as a user presses them.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

// Shows the window and waits until it is active, so that its focus widget has the keyboard.
inline bool showActive(QWidget& window)
{
    window.show();
    return QTest::qWaitForWindowActive(&window);
}

// The object name of the widget with the keyboard focus, or "(none)".
inline QString focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Types the text into the widget with the keyboard focus; false when none has it.
inline bool typeAtFocus(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QTest::keyClicks(focus, text);
    return true;
}

// Presses a key at the widget with the keyboard focus; false when none has it.
inline bool pressAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QTest::keyClick(focus, key, modifiers);
    return true;
}
