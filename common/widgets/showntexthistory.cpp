#include "common/widgets/showntexthistory.h"

#include <QAction>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

ShownTextHistory* ShownTextHistory::of(QLineEdit* edit)
{
    if (auto* history = edit->findChild<ShownTextHistory*>(QString(), Qt::FindDirectChildrenOnly))
        return history;
    return new ShownTextHistory(edit);
}

ShownTextHistory::ShownTextHistory(QLineEdit* edit)
    : QObject(edit), edit(edit), texts{edit->text()}
{
    connect(edit, &QLineEdit::textChanged, this, &ShownTextHistory::record);
    // The context menu is made as a child of the edit, also a spin box's menu.
    takeKeysOf(edit);
}

void ShownTextHistory::takeKeysOf(QWidget* widget)
{
    if (keyTargets.contains(widget))
        return;
    keyTargets.append(widget);
    widget->installEventFilter(this);
}

void ShownTextHistory::restart()
{
    texts = QStringList{edit->text()};
    current = 0;
}

void ShownTextHistory::catchUp()
{
    record(edit->text());
}

void ShownTextHistory::undo()
{
    catchUp();
    if (canUndo())
        show(current - 1);
}

void ShownTextHistory::redo()
{
    catchUp();
    if (canRedo())
        show(current + 1);
}

void ShownTextHistory::record(const QString& text)
{
    if (showing || text == texts.at(current))
        return;
    texts.erase(texts.begin() + current + 1, texts.end());
    texts.append(text);
    ++current;
}

void ShownTextHistory::show(int index)
{
    current = index;
    showing = true;
    edit->setText(texts.at(index));
    showing = false;
}

bool ShownTextHistory::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A spin box shows its number after its editor is shown.
        if (watched == edit)
            QMetaObject::invokeMethod(this, &ShownTextHistory::restart, Qt::QueuedConnection);
        return false;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        catchUp();
        break;
    default:
        break;
    }
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool isUndo = key->matches(QKeySequence::Undo);
        const bool isRedo = key->matches(QKeySequence::Redo);
        if (!isUndo && !isRedo)
            return false;
        // A read-only field has no undo, and no shortcut of the window may take the keys.
        if (event->type() == QEvent::KeyPress && !edit->isReadOnly())
            isUndo ? undo() : redo();
        event->accept();
        return true;
    }
    if (watched == edit && event->type() == QEvent::ChildPolished) {
        if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child())) {
            catchUp();
            takeOverMenu(menu);
        }
    }
    return false;
}

void ShownTextHistory::takeOverMenu(QMenu* menu)
{
    // The line edit connects its entries by name to its own slots: undoing that connection tells
    // which entry it is, in any language.
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), edit, SLOT(undo()))) {
            connect(action, &QAction::triggered, this, &ShownTextHistory::undo);
            action->setEnabled(!edit->isReadOnly() && canUndo());
        } else if (disconnect(action, SIGNAL(triggered()), edit, SLOT(redo()))) {
            connect(action, &QAction::triggered, this, &ShownTextHistory::redo);
            action->setEnabled(!edit->isReadOnly() && canRedo());
        }
    }
}
