#include "common/widgets/screenfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace screenfit {
namespace {

// The window's rectangle on the screen, and what its frame adds on each side (nothing while the
// window manager has not framed it yet), as the window system last told them. The widget itself
// learns of a change only once the window's event has been delivered: a filter of that event
// would see the old rectangle there.
QRect geometryOf(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->geometry() : window.geometry();
}

QMargins frameMarginsOf(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

// The frame's rectangle moved as little as needed to lie inside area: up and left where it ends
// outside, down and right where it begins outside.
QRect movedInside(QRect frame, const QRect& area)
{
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    return frame;
}

// Whether two rectangles differ by no more than the window system's rounding on a fractional
// scale.
bool isNear(const QRect& one, const QRect& other)
{
    return qAbs(one.left() - other.left()) <= 1 && qAbs(one.top() - other.top()) <= 1
        && qAbs(one.right() - other.right()) <= 1 && qAbs(one.bottom() - other.bottom()) <= 1;
}

// Lives as a child of its window and fits it, as it was given, into the free area of its screen:
// at once, with the frame known so far, and again whenever the window, where this put it, shows
// a frame that no longer fits. The window manager frames a window only once it is shown, and
// may change the frame when the window becomes resizable (a grip along its bottom edge). A
// window the user has moved or resized is the user's.
class ScreenFit : public QObject
{
public:
    ScreenFit(QWidget& window, int scrollBarWidth)
        : QObject(&window), window(window), givenPosition(geometryOf(window).topLeft()), givenSize(window.size()),
          scrollBarWidth(scrollBarWidth), placed(geometryOf(window))
    {
        if (window.windowHandle())
            window.windowHandle()->installEventFilter(this);
        else
            window.installEventFilter(this);
    }

    void fit()
    {
        const QMargins margins = frameMarginsOf(window);
        const QSize frameExtent(margins.left() + margins.right(), margins.top() + margins.bottom());
        // A position given before the frame was known places the window itself, even one given
        // for the frame (QWidget::move): the frame lies around it.
        const QRect frame(givenPosition - QPoint(margins.left(), margins.top()), givenSize + frameExtent);
        QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
        if (!screen)
            screen = window.screen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        if (area.contains(frame))
            return;

        const QSize room = area.size() - frameExtent;
        QSize size = givenSize.boundedTo(room);
        if (size.height() < givenSize.height() && scrollBarWidth > 0) {
            window.setMaximumWidth(givenSize.width() + scrollBarWidth);
            size.setWidth(qMin(givenSize.width() + scrollBarWidth, room.width()));
        }
        if (size != givenSize) {
            // The content scrolls within whatever size the user gives the window.
            window.setMinimumSize(window.minimumSizeHint().expandedTo(QSize(0, 0)).boundedTo(size));
        }
        const QRect fitted = movedInside(QRect(frame.topLeft(), size + frameExtent), area).marginsRemoved(margins);
        // Asked once: the window system may round it by a pixel on a fractional scale.
        if (fitted == placed)
            return;
        placed = fitted;
        window.setGeometry(placed);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWindow* handle = window.windowHandle();
        if (watched == &window) {
            if (event->type() == QEvent::Show && handle) {
                window.removeEventFilter(this);
                handle->installEventFilter(this);
            }
        } else if (watched == handle && (event->type() == QEvent::Expose || event->type() == QEvent::Move
                                         || event->type() == QEvent::Resize)) {
            follow();
        }
        return false;
    }

private:
    // The window appeared, moved or changed its size on the screen: it is fitted again while it
    // is where this put it.
    void follow()
    {
        QWindow* handle = window.windowHandle();
        if (handle && handle->isExposed() && isNear(handle->geometry(), placed))
            fit();
    }

    QWidget& window;
    const QPoint givenPosition;
    const QSize givenSize;
    const int scrollBarWidth;
    // The window's rectangle where this last put it.
    QRect placed;
};

} // namespace

void keepInside(QWidget& window, int scrollBarWidth)
{
    (new ScreenFit(window, scrollBarWidth))->fit();
}

} // namespace screenfit
