#pragma once

// Test helpers for the action editor: a configuration read from CSV lines (as a file load
// reads it), the dialog's widgets by object name, typing as a user types, and OK.

#include "dialogs/actiondialog.h"
#include "model/csv/csvreader.h"
#include "model/items/action.h"
#include "model/items/candata.h"
#include "model/trelondata.h"
#include "support/typing.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <memory>

// A configuration read from lines with ";" and ":" as a file load reads them.
inline std::unique_ptr<TrelonData> configurationOf(const QStringList& lines)
{
    auto data = std::make_unique<TrelonData>();
    CsvReader(QLatin1Char(';'), QLatin1Char(':')).parse(lines, *data);
    return data;
}

template <typename T>
T* widget(const EditActions& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

inline QPushButton* okButton(const EditActions& dialog)
{
    return widget<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
}

// Clicks OK; true when the dialog was accepted by it.
inline bool confirm(EditActions& dialog)
{
    QPushButton* ok = okButton(dialog);
    if (!ok->isEnabled())
        return false;
    QTest::mouseClick(ok, Qt::LeftButton);
    return dialog.result() == QDialog::Accepted;
}

// What the configuration file and the dialog's caller keep of an action: its file line, and
// the DLC, which a signal action carries without writing it.
inline QString keptFields(const Action& action)
{
    QString kept = action.getCSVLine(QLatin1Char(';'));
    if (const auto* can = dynamic_cast<const CANData*>(&action))
        kept += QStringLiteral(" dlc=%1").arg(can->getDLC());
    return kept;
}
