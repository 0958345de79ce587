#include "common/widgets/numberbox.h"

#include "common/widgets/showntexthistory.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Watches one box's keys and focus; a child of the box.
class Guard : public QObject
{
public:
    explicit Guard(QAbstractSpinBox* box)
        : QObject(box), box(box)
    {
        setObjectName(QStringLiteral("numberbox::guard"));
        ShownTextHistory::of(numberbox::editorOf(box))->takeKeysOf(box);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !numberbox::showsNumber(box)) {
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut
                   && static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
            // The box would show its last number again; only its editor learns of the popup.
            QCoreApplication::sendEvent(numberbox::editorOf(box), event);
            return true;
        }
        return false;
    }

private:
    QAbstractSpinBox* box;
};

} // namespace

namespace numberbox {

void guard(QAbstractSpinBox* box)
{
    if (box->findChild<Guard*>(QStringLiteral("numberbox::guard"), Qt::FindDirectChildrenOnly))
        return;
    new Guard(box);
}

void guardAll(QWidget* widget, const std::function<void()>& changed)
{
    for (QAbstractSpinBox* box : widget->findChildren<QAbstractSpinBox*>()) {
        guard(box);
        const auto report = [changed] { changed(); };  // the signals' arguments are not wanted
        QObject::connect(editorOf(box), &QLineEdit::textChanged, widget, report);
        // The box sets its editor's text without the editor's signal when it steps (and tells
        // of its new value) or shows its number again on leaving (and tells that editing ended).
        QObject::connect(box, &QAbstractSpinBox::editingFinished, widget, report);
        if (auto* integerBox = qobject_cast<QSpinBox*>(box))
            QObject::connect(integerBox, &QSpinBox::textChanged, widget, report);
    }
}

void stopReporting(QWidget* widget)
{
    for (QAbstractSpinBox* box : widget->findChildren<QAbstractSpinBox*>()) {
        box->disconnect(widget);
        editorOf(box)->disconnect(widget);
    }
}

QLineEdit* editorOf(const QAbstractSpinBox* box)
{
    return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

bool showsNumber(const QAbstractSpinBox* box)
{
    QString text = box->text();
    int position = int(text.size());
    return box->validate(text, position) == QValidator::Acceptable;
}

bool allShowNumbers(const QWidget* widget)
{
    for (const QAbstractSpinBox* box : widget->findChildren<QAbstractSpinBox*>()) {
        // A box not shown yet has no text: it will show its number.
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && !showsNumber(box))
            return false;
    }
    return true;
}

QString readableNumber(const QString& text)
{
    const QChar minusSign(0x2212);
    QString readable;
    readable.reserve(text.size());
    for (const QChar c : text) {
        if (c == minusSign)
            readable.append(QLatin1Char('-'));
        else if (c.category() != QChar::Other_Format)
            readable.append(c);
    }
    return readable;
}

} // namespace numberbox
