#pragma once

// Test helper: answers the questions of common/userdialogs.h from a script and records each
// box, file dialog and dismissal, so that nothing waits for a person. A box without a scripted
// answer gets its escape answer; a file dialog without one is cancelled (empty path).

#include "common/userdialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

class ScriptedDialogs
{
public:
    ScriptedDialogs()
    {
        previousBox = userdialogs::setBoxHandler([this](const userdialogs::MessageBox& box) { return onBox(box); });
        previousFile = userdialogs::setFileHandler([this](const userdialogs::FileDialog& dialog) {
            fileDialogs.append(dialog);
            return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
        });
        previousDismiss = userdialogs::setDismissHandler([this](const QString& key) {
            dismissals.append({key, int(boxes.size())});
        });
    }
    ~ScriptedDialogs()
    {
        userdialogs::setBoxHandler(previousBox);
        userdialogs::setFileHandler(previousFile);
        userdialogs::setDismissHandler(previousDismiss);
    }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next box is answered with the button of this text.
    void answer(const QString& buttonText) { boxAnswers.enqueue(buttonText); }
    // The next file dialog returns this path.
    void chooseFile(const QString& path) { fileAnswers.enqueue(path); }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const userdialogs::MessageBox& box : boxes)
            texts.append(box.text);
        return texts;
    }
    void forget()
    {
        boxes.clear();
        fileDialogs.clear();
        dismissals.clear();
    }

    struct Dismissal
    {
        QString key;
        // How many boxes had been asked when it came.
        int afterBoxes;
    };

    QList<userdialogs::MessageBox> boxes;
    QList<userdialogs::FileDialog> fileDialogs;
    QList<Dismissal> dismissals;
    // Texts of the buttons that were chosen, one per box.
    QStringList chosen;
    // Runs while each box is open, before it is answered.
    std::function<void(const userdialogs::MessageBox&)> whenAsked;

private:
    int onBox(const userdialogs::MessageBox& box)
    {
        boxes.append(box);
        if (whenAsked)
            whenAsked(box);
        int index = userdialogs::escapeIndex(box);
        if (!boxAnswers.isEmpty()) {
            const QString wanted = boxAnswers.dequeue();
            const QStringList buttons = box.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : box.buttons;
            index = int(buttons.indexOf(wanted));
            if (index < 0)
                index = userdialogs::escapeIndex(box);
        }
        chosen.append(box.buttons.value(index, QStringLiteral("OK")));
        return index;
    }

    QQueue<QString> boxAnswers;
    QQueue<QString> fileAnswers;
    userdialogs::BoxHandler previousBox;
    userdialogs::FileHandler previousFile;
    userdialogs::DismissHandler previousDismiss;
};
