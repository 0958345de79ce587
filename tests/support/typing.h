#pragma once

// Test helpers: editing a field as a user does, with the keyboard and the clipboard.

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QString>
#include <QStringList>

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

// The entry's text as a menu shows it, without its shortcut and its accelerator mark.
inline QString menuEntryText(const QAction* action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

// Opens the widget's context menu from the keyboard (the menu key) and chooses the entry by the
// keyboard, or closes the menu by Escape when `entry` is empty or disabled. False when no menu
// came up or the entry is not in it.
inline bool chooseInContextMenu(QWidget* widget, const QString& entry)
{
    bool found = false;
    bool cameUp = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        cameUp = true;
        for (QAction* action : menu->actions()) {
            if (!entry.isEmpty() && menuEntryText(action) == entry) {
                found = true;
                if (action->isEnabled()) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
    return cameUp && (entry.isEmpty() || found);
}

// Plays the steps with the keyboard where its focus is, put in the field first (in the field
// when its window has no focus): "type:" and "paste:" (Ctrl+V) followed by their text, or one
// of the keys Home, End, Left, Up, Down, Delete, Backspace, Tab, Backtab, SelectAll, Undo, Redo.
// "Undo*" and "Redo*" press theirs ten times, more than any of the tests' edits takes, as a
// user presses until nothing changes any more. "Wheel" turns the mouse wheel up by one notch
// over the field; "Menu" opens its context menu and closes it again, "Menu:" followed by an
// entry (Undo, Redo, Paste, ...) chooses that entry in it.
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
        } else if (step == QLatin1String("Wheel")) {
            QWidget* over = target();
            const QPointF at(over->width() / 2.0, over->height() / 2.0);
            QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(over, &wheel);
        } else if (step == QLatin1String("Menu") || step.startsWith(QLatin1String("Menu:"))) {
            if (!chooseInContextMenu(target(), step.mid(5)))
                qFatal("no context menu entry for %s", qPrintable(step));
        } else if (step == QLatin1String("SelectAll")) {
            QTest::keyClick(target(), Qt::Key_A, Qt::ControlModifier);
        } else {
            const QHash<QString, Qt::Key> keys{{"Home", Qt::Key_Home},         {"End", Qt::Key_End},
                                               {"Left", Qt::Key_Left},         {"Delete", Qt::Key_Delete},
                                               {"Up", Qt::Key_Up},             {"Down", Qt::Key_Down},
                                               {"Backspace", Qt::Key_Backspace}, {"Tab", Qt::Key_Tab},
                                               {"Backtab", Qt::Key_Backtab}};
            if (!keys.contains(step))
                qFatal("unknown step %s", qPrintable(step));
            QTest::keyClick(target(), keys.value(step));
        }
    }
}
