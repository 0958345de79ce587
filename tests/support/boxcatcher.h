#pragma once

// Answers every message box asked through common/userdialogs.h while it lives, records each
// box, and restores the previous handler afterwards: nothing waits for a person.

#include "common/userdialogs.h"

#include <QList>
#include <QStringList>

class BoxCatcher
{
public:
    // answer: the index of the button every box gets; -1 gives each box its escape answer.
    explicit BoxCatcher(int answer = -1);
    ~BoxCatcher();
    BoxCatcher(const BoxCatcher&) = delete;
    BoxCatcher& operator=(const BoxCatcher&) = delete;

    QList<userdialogs::MessageBox> boxes;
    // The text of each box, in order.
    QStringList texts() const;

private:
    userdialogs::BoxHandler previous;
};
