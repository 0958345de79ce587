#pragma once

// Test helper: what a person does in each modal window the program opens, one step per
// window, in the order they come up. A step runs once its window is active, so that keys go
// where its keyboard focus is. A window that comes up when no step is left, or that a step
// left open for a long time, is closed with Escape's answer and recorded, so that nothing
// waits for a person.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModalSteps : public QObject
{
public:
    using Step = std::function<void(QWidget& window)>;

    ModalSteps()
    {
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, &ModalSteps::takeNextStep);
        poll.start();
    }

    // The step for the next modal window that comes up.
    void then(Step step) { steps.enqueue(std::move(step)); }
    bool allTaken() const { return steps.isEmpty(); }

    // The class name of each modal window a step ran in, in order.
    QStringList windows;
    // The class names of windows that came up with no step left for them, or that stayed open
    // after their step.
    QStringList unexpected;

private:
    void takeNextStep()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || running)
            return;
        if (modal == current) {
            if (sinceStep.elapsed() > StuckMs) {
                unexpected.append(QLatin1String("stuck: ") + QLatin1String(modal->metaObject()->className()));
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
            return;
        }
        running = true;
        current = modal;
        sinceStep.start();
        // The window's own focus widget takes the keyboard once the window is active; on a
        // loaded machine that can come a while after the window, and until then the keys
        // would go to the window underneath.
        const bool active = QTest::qWaitForWindowActive(modal);
        if (active) {
            // A window whose keyboard never comes takes its step all the same, and the step's
            // checks tell what went wrong.
            static_cast<void>(QTest::qWaitFor([modal] { return hasKeyboardIn(modal); }, FocusMs));
            if (steps.isEmpty()) {
                unexpected.append(QLatin1String(modal->metaObject()->className()));
                QTest::keyClick(modal, Qt::Key_Escape);
            } else {
                windows.append(QLatin1String(modal->metaObject()->className()));
                steps.dequeue()(*modal);
            }
        }
        running = false;
    }

    // Whether the keyboard focus is in the window.
    static bool hasKeyboardIn(QWidget* window)
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == window || window->isAncestorOf(focus));
    }

    // Far longer than any step takes; only a step that missed its window waits this long.
    static constexpr qint64 StuckMs = 20000;
    static constexpr int FocusMs = 10000;

    QTimer poll;
    QElapsedTimer sinceStep;
    QQueue<Step> steps;
    QPointer<QWidget> current;
    bool running = false;
};

// Presses a key where the keyboard focus is, as a step.
inline ModalSteps::Step pressing(Qt::Key key)
{
    return [key](QWidget&) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QApplication::activeModalWidget(), key);
    };
}

// Enters the path as the file name of the toolkit's own file dialog and confirms it with
// Return, as a step.
inline ModalSteps::Step entering(const QString& path)
{
    return [path](QWidget& dialog) {
        // Set, not typed: the completer of the file names would take the first Return.
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // Pressed from the event loop: a box that the dialog asks on Return (replace the file?)
        // is then the next window with a step of its own.
        QTimer::singleShot(0, &dialog, [&dialog] { pressing(Qt::Key_Return)(dialog); });
    };
}
