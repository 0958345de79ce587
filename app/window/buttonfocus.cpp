#include "app/window/buttonfocus.h"

#include <QAbstractButton>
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

} // namespace

void buttonfocus::keepAfterClick(QAbstractButton* button, QWidget* target)
{
    new FocusAfterClick(button, target);
}
