#pragma once

// Test helper: the main window's controls as the tests of its flows use them: a button clicked
// by its object name (Check among them, which must run), the status line, the action list's
// texts.

#include "app/lists/actionbox.h"
#include "app/window/trelonclient.h"
#include "model/parser/configguiparser.h"

#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QTest>

// Clicks Check and fails the test when the check did not run: the findings window keeps the
// list of the load (or of the check before) until a check fills it afresh, so a mark put
// into it before the click must be gone.
inline void clickCheck(TrelonClient& window, QPushButton* check)
{
    const QString mark = QStringLiteral("<the list before Check>");
    window.getParser()->addFinding(mark);
    check->click();
    QVERIFY2(!window.getParser()->getFindings().contains(mark), "Check did not run");
}

// Clicks the window's button of that object name; a missing one, or a disabled one (a click
// on it does nothing, and the test would read what was there before) fails the test. Check
// must also run (clickCheck).
inline void click(TrelonClient& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    QVERIFY2(button->isEnabled(), qPrintable(QLatin1String(name) + QLatin1String(" is disabled")));
    if (qstrcmp(name, "checkConfig") == 0)
        clickCheck(window, button);
    else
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
