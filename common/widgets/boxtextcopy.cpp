#include "common/widgets/boxtextcopy.h"

#include "common/widgets/breakabletext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

namespace {

// A child of the box: copies for it while it lives.
class BoxTextCopy : public QObject
{
public:
    BoxTextCopy(QMessageBox& box, const BreakableText& text)
        : QObject(&box), text(text), label(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    {
        box.installEventFilter(this);
        if (label)
            label->installEventFilter(this);
        // The label copies its selection itself, with the marks: the copy is mended once made.
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &BoxTextCopy::mendLabelCopy);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        // A selection in the label is the label's to copy.
        if (watched == label && label->hasSelectedText())
            return false;
        put(text.textOf(0, text.shown().size()), QClipboard::Clipboard);
        return true;
    }

private:
    void mendLabelCopy(QClipboard::Mode mode)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        const bool ours = mode == QClipboard::Clipboard ? clipboard->ownsClipboard()
                        : mode == QClipboard::Selection ? clipboard->ownsSelection()
                                                        : false;
        if (!ours || !label || !label->hasSelectedText() || clipboard->text(mode) == lastPut[mode])
            return;
        put(text.textOf(label->selectionStart(), label->selectedText().size()), mode);
    }

    void put(const QString& copied, QClipboard::Mode mode)
    {
        lastPut[mode] = copied;
        QGuiApplication::clipboard()->setText(copied, mode);
    }

    const BreakableText text;
    const QPointer<QLabel> label;
    // What this put on the clipboard and the selection last.
    QString lastPut[QClipboard::LastMode + 1];
};

} // namespace

void copyWithoutBreaks(QMessageBox& box, const BreakableText& text)
{
    new BoxTextCopy(box, text);
}
