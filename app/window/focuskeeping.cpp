#include "app/window/focuskeeping.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>

namespace {

bool canTakeFocus(const QWidget* widget)
{
    return widget && widget->isEnabled() && widget->isVisible();
}

// Lives as a child of its button: remembers, when the button goes down, whether the keyboard
// was there, and puts the focus where it belongs once the click's operation has run.
class FocusAfterClick : public QObject
{
public:
    FocusAfterClick(QAbstractButton* button, QWidget* list)
        : QObject(button), button(button), list(list)
    {
        connect(button, &QAbstractButton::pressed, this, [this] { hadFocus = this->button->hasFocus(); });
        connect(button, &QAbstractButton::clicked, this, &FocusAfterClick::restore);
    }

    // The list of the button that widget is, or null.
    static QWidget* listOf(const QWidget* widget)
    {
        for (QObject* child : widget->children()) {
            if (const auto* keeper = dynamic_cast<const FocusAfterClick*>(child))
                return keeper->list;
        }
        return nullptr;
    }

private:
    void restore()
    {
        if (!hadFocus)
            return;
        hadFocus = false;
        if (canTakeFocus(button))
            button->setFocus(Qt::OtherFocusReason);
        else if (canTakeFocus(list))
            list->setFocus(Qt::OtherFocusReason);
    }

    QAbstractButton* button;
    QPointer<QWidget> list;
    bool hadFocus = false;
};

// Lives as a child of its window: follows which of the window's widgets holds the focus, notes
// when the window is disabled whether it was active and which windows were open, and restores
// the window once the operation is over. The window may be enabled again before that, while a
// dialog of the operation is open or before it opens a box: the operation refreshes the
// controls on its way, or a download ends meanwhile. The restoring waits until control is back
// in an event loop with no modal window open, and looks at the window as the operation left it.
class FocusAcrossDisabling : public QObject
{
public:
    FocusAcrossDisabling(QWidget* window, QWidget* fallbackList)
        : QObject(window), window(window), fallbackList(fallbackList)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && this->window->isAncestorOf(now)) {
                lastHolder = now;
                if (now != standIn)
                    forgetDisplaced();
            }
        });
        window->installEventFilter(this);
    }

    // The keeper of window, or null.
    static FocusAcrossDisabling* of(const QWidget* window)
    {
        for (QObject* child : window->children()) {
            if (auto* keeper = dynamic_cast<FocusAcrossDisabling*>(child))
                return keeper;
        }
        return nullptr;
    }

    // See focuskeeping::giveBackAfterLongOperation.
    void giveBack()
    {
        QWidget* widget = displaced;
        const bool keyboardStayed = standIn && window->focusWidget() == standIn;
        forgetDisplaced();
        if (keyboardStayed && canTakeFocus(widget))
            widget->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window && event->type() == QEvent::EnabledChange) {
            if (!window->isEnabled())
                noteDisabling();
            else if (disabled)
                scheduleRestore();
        } else if (watched == openModal && event->type() == QEvent::Hide) {
            openModal->removeEventFilter(this);
            openModal = nullptr;
            scheduleRestore();
        }
        return false;
    }

private:
    void noteDisabling()
    {
        // Disabled again before the restoring came: the first disabling tells how it was.
        if (disabled)
            return;
        disabled = true;
        forgetDisplaced();
        wasActive = window->isActiveWindow();
        windowsBefore.clear();
        for (QWidget* topLevel : QApplication::topLevelWidgets()) {
            if (topLevel->isVisible())
                windowsBefore.append(topLevel);
        }
    }

    void scheduleRestore()
    {
        if (restoreScheduled)
            return;
        restoreScheduled = true;
        QMetaObject::invokeMethod(this, &FocusAcrossDisabling::restore, Qt::QueuedConnection);
    }

    void restore()
    {
        restoreScheduled = false;
        if (!window->isEnabled())
            return; // the operation goes on: the next enabling restores
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The operation goes on with a box over the enabled window: its closing restores.
            if (modal != openModal) {
                openModal = modal;
                modal->installEventFilter(this);
            }
            return;
        }
        disabled = false;
        if (!window->focusWidget()) {
            // Given while the window is inactive, the focus is the window's own: the toolkit
            // hands it the keyboard when the window is activated.
            QWidget* target = lastHolder;
            if (!canTakeFocus(target))
                target = lastHolder ? FocusAfterClick::listOf(lastHolder) : nullptr;
            if (!canTakeFocus(target))
                target = fallbackList;
            if (canTakeFocus(target)) {
                if (target != lastHolder) {
                    displaced = lastHolder;
                    standIn = target;
                }
                target->setFocus(Qt::OtherFocusReason);
            }
        }
        if (mayActivate())
            window->activateWindow();
    }

    // Not while a menu is open, whose closing activates the window anyway, and not when the
    // operation left a window of its own open, which the user is to see.
    bool mayActivate() const
    {
        if (!wasActive || window->isActiveWindow() || !window->isVisible() || QApplication::activePopupWidget())
            return false;
        for (QWidget* topLevel : QApplication::topLevelWidgets()) {
            if (topLevel != window && topLevel->isVisible() && !windowsBefore.contains(topLevel)
                && !(topLevel->windowType() == Qt::ToolTip || topLevel->windowType() == Qt::Popup))
                return false;
        }
        return true;
    }

    void forgetDisplaced()
    {
        displaced = nullptr;
        standIn = nullptr;
    }

    QWidget* window;
    QPointer<QWidget> fallbackList;
    QPointer<QWidget> lastHolder;
    // The widget that had the keyboard when the window was disabled and was off when the
    // window came back, and the list that took the keyboard in its place.
    QPointer<QWidget> displaced;
    QPointer<QWidget> standIn;
    QPointer<QWidget> openModal;
    bool disabled = false;
    bool restoreScheduled = false;
    bool wasActive = false;
    QList<QPointer<QWidget>> windowsBefore;
};

} // namespace

void focuskeeping::keepAfterClick(QAbstractButton* button, QWidget* list)
{
    new FocusAfterClick(button, list);
}

void focuskeeping::keepAcrossDisabling(QWidget* window, QWidget* fallbackList)
{
    new FocusAcrossDisabling(window, fallbackList);
}

void focuskeeping::giveBackAfterLongOperation(QWidget* window)
{
    if (FocusAcrossDisabling* keeper = FocusAcrossDisabling::of(window))
        keeper->giveBack();
}
