#include "app/window/contentscroll.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

namespace contentscroll {
namespace {

// Watches the content's widgets: one that gets the keyboard by a key (Tab, Shift+Tab, a
// shortcut) or from the program scrolls into view. A click (the view stays where the user
// clicked) and the window's coming back active (the view stays where the user left it, at the
// content's top at the start) move nothing.
class KeyboardInView : public QObject
{
public:
    KeyboardInView(QScrollArea& area, QWidget& content) : QObject(&area), area(area)
    {
        for (QWidget* widget : content.findChildren<QWidget*>())
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason
                || reason == Qt::OtherFocusReason)
                area.ensureWidgetVisible(static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    QScrollArea& area;
};

} // namespace

void wrapCentralWidget(QMainWindow& window)
{
    // What the window leaves its central widget beside the status bar at its full size.
    const auto* status = window.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    const int statusHeight = status ? status->sizeHint().height() : 0;
    const QSize contentSize(window.width(), window.height() - statusHeight);

    QWidget* content = window.takeCentralWidget();
    content->setFixedSize(contentSize);
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("contentScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(content);
    window.setCentralWidget(area);
    new KeyboardInView(*area, *content);
}

int verticalScrollBarWidth(const QMainWindow& window)
{
    const auto* area = qobject_cast<const QScrollArea*>(window.centralWidget());
    return area ? area->verticalScrollBar()->sizeHint().width() : 0;
}

} // namespace contentscroll
