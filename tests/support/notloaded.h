#pragma once

// Test helper: a file that the window's Load CSV does not take at all (no configuration file,
// or one with another field separator than the window's).

#include "app/lists/actionbox.h"
#include "app/model/trelonclientmodel.h"
#include "app/window/trelonclient.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowcontrols.h"

#include <QLineEdit>
#include <QTest>

// Loads oelstand_latin1.csv into a window, sets the window's field separator, then loads the
// file: it shows no box but the findings window with the one finding, the status line says
// nothing was loaded, and the window keeps the configuration, its file name and its saved state.
inline void loadIsRefusedWithOneFinding(const QString& file, const QString& finding,
                                        const QString& fieldSeparator = QStringLiteral(";"))
{
    const QString held = testfiles::fixture(QStringLiteral("oelstand_latin1.csv"));
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(held);
    click(window, "loadCSV");
    QCOMPARE(window.getParser()->getFindings(), QStringList());
    window.findChild<QLineEdit*>(QStringLiteral("fieldSeparator"))->setText(fieldSeparator);
    dialogs.forget(); // the warning of a changed separator, if changed

    dialogs.chooseFile(file);
    click(window, "loadCSV");
    QCOMPARE(dialogs.boxTexts(), QStringList());
    QVERIFY(window.getParser()->isVisible());
    QCOMPARE(window.getParser()->getFindings(), QStringList{finding});
    QCOMPARE(status(window), QStringLiteral("Did not load new data"));
    QCOMPARE(window.getCurrentFileName(), held);
    QCOMPARE(actionTexts(window.getActionBox()), QStringList{QString::fromUtf8("Ölstand")});
    QVERIFY(!window.getModel()->getData()->isModified());
    window.getParser()->hide();
}
