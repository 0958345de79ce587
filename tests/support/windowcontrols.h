#pragma once

// Test helper: the main window's controls as the tests of its flows use them: a button clicked
// by its object name, the status line, the action list's texts.

#include "app/lists/actionbox.h"
#include "app/window/trelonclient.h"

#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QTest>

// Clicks the window's button of that object name; a missing one fails the test.
inline void click(TrelonClient& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    button->click();
}

// What the status line shows.
inline QString status(TrelonClient& window)
{
    return window.findChild<QStatusBar*>(QStringLiteral("statusBar"))->currentMessage();
}

// The action list's texts, top to bottom.
inline QStringList actionTexts(const ActionBox* box)
{
    QStringList texts;
    for (int row = 0; row < box->count(); ++row)
        texts << box->item(row)->text();
    return texts;
}
