#include "dialogs/canbytesedit.h"

#include "dialogs/canbytestext.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

using canbytestext::MessageBytes;
using canbytestext::PairWidth;

namespace {

// The pair whose digits a key typed at the position fills: the one the position is in, or the
// next one from the blank behind a pair.
int pairAt(int position)
{
    return (position + 1) / PairWidth;
}

} // namespace

CanBytesEdit::CanBytesEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void CanBytesEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CanBytesEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The line edit connects its menu's Paste by name to its own paste(), which would hand the
    // text to the mask as it stands; that connection tells which action it is.
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CanBytesEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection where the press put the cursor.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CanBytesEdit::dropEvent(QDropEvent* event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (putBytes(event->mimeData()->text(), cursorPositionAt(event->position().toPoint()), 0))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CanBytesEdit::pasteFrom(QClipboard::Mode mode)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (hasSelectedText())
        putBytes(text, selectionStart(), selectionEnd());
    else
        putBytes(text, cursorPosition(), 0);
}

bool CanBytesEdit::putBytes(const QString& text, int at, int clearTo)
{
    const std::optional<QString> pairs = canbytestext::pastedPairs(text);
    const int firstPair = pairAt(at);
    if (!pairs || firstPair + pairs->size() / 2 > MessageBytes) {
        emit inputRejected();
        return false;
    }
    // The mask lays the digits in from the cursor, over the blanks between the pairs, and
    // unfills a selection before: one edit of the line edit's own.
    const int from = firstPair * PairWidth;
    if (clearTo > from)
        setSelection(from, clearTo - from);
    else
        setCursorPosition(from);
    insert(*pairs);
    return true;
}
