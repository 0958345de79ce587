#include "app/window/focuskeeping.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {

// Lives as a child of its button: remembers, when the button goes down, whether the keyboard
// was there, and puts the focus where it belongs once the click's operation has run.
class FocusAfterClick : public QObject
{
public:
    FocusAfterClick(QAbstractButton* button, QWidget* target)
        : QObject(button), button(button), target(target)
    {
        connect(button, &QAbstractButton::pressed, this, [this] { hadFocus = this->button->hasFocus(); });
        connect(button, &QAbstractButton::clicked, this, &FocusAfterClick::restore);
    }

private:
    void restore()
    {
        if (!hadFocus)
            return;
        hadFocus = false;
        if (button->isEnabled() && button->isVisible())
            button->setFocus(Qt::OtherFocusReason);
        else if (target && target->isEnabled())
            target->setFocus(Qt::OtherFocusReason);
    }

    QAbstractButton* button;
    QPointer<QWidget> target;
    bool hadFocus = false;
};

// Lives as a child of its window: follows which of the window's widgets holds the focus, and
// gives it back when the window is enabled again without a focus widget.
class FocusAcrossDisabling : public QObject
{
public:
    explicit FocusAcrossDisabling(QWidget* window)
        : QObject(window), window(window)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && this->window->isAncestorOf(now))
                lastHolder = now;
        });
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window && event->type() == QEvent::EnabledChange && window->isEnabled()
            && window->isActiveWindow() && !QApplication::focusWidget() && lastHolder && lastHolder->isEnabled()
            && lastHolder->isVisible())
            lastHolder->setFocus(Qt::OtherFocusReason);
        return false;
    }

private:
    QWidget* window;
    QPointer<QWidget> lastHolder;
};

} // namespace

void focuskeeping::keepAfterClick(QAbstractButton* button, QWidget* target)
{
    new FocusAfterClick(button, target);
}

void focuskeeping::keepAcrossDisabling(QWidget* window)
{
    new FocusAcrossDisabling(window);
}
