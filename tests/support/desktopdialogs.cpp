/*
 * Finds the program's visible file dialog or question among the toolkit's top-level widgets and
 * tells whether the keyboard is in it by comparing the display's input focus window with the
 * toolkit's own window identifiers. A desktop dialog is recognised by the toolkit's dialog being
 * kept off screen. Its keyboard test then asks only that the focus sits in a window the toolkit
 * did not make and that has a top level.
 */
#include "support/desktopdialogs.h"

#include "support/xinput.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace desktopdialogs {

bool desktopDialogsExpected()
{
    const QString theme = qEnvironmentVariable("QT_QPA_PLATFORMTHEME");
    return theme == QLatin1String("gtk3") || theme == QLatin1String("xdgdesktopportal");
}

bool isDesktopDialog(const QFileDialog* dialog)
{
    return dialog->testAttribute(Qt::WA_DontShowOnScreen);
}

QFileDialog* openFileDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QMessageBox* openQuestion()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            return box;
    }
    return nullptr;
}

bool isToolkitWindow(unsigned long window)
{
    for (const QWidget* topLevel : QApplication::topLevelWidgets()) {
        // A widget without a native window has id 0, and it must not match a window argument of 0.
        if (topLevel->internalWinId() != 0 && topLevel->internalWinId() == window)
            return true;
    }
    return false;
}

bool isForeignWindow(unsigned long window)
{
    // 0: none, 1: the pointer's window (PointerRoot).
    return window > 1 && !isToolkitWindow(window);
}

bool fileDialogHasKeyboard(const QFileDialog* dialog)
{
    const unsigned long focus = xinput::inputFocusWindow();
    if (isDesktopDialog(dialog))
        return isForeignWindow(focus) && xinput::topLevelOf(focus) != 0;
    // For the toolkit's own dialog, three things must hold: it is active, the display's focus is
    // on its own window, and the focus widget is a line edit (the cast gives null otherwise).
    return dialog->isActiveWindow() && focus == dialog->internalWinId()
        && qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

bool questionHasKeyboard(const QMessageBox* question)
{
    return question->isActiveWindow() && xinput::inputFocusWindow() == question->internalWinId();
}

} // namespace desktopdialogs
