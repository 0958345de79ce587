/*
 * Swaps in a box handler that records every box and answers it, and puts the previous handler back
 * on destruction.
 */
#include "support/boxcatcher.h"

BoxCatcher::BoxCatcher(int answer)
{
    previous = userdialogs::setBoxHandler([this, answer](const userdialogs::MessageBox& box) {
        boxes.append(box);
        // Any negative answer, not only -1, takes the box's escape index.
        return answer < 0 ? userdialogs::escapeIndex(box) : answer;
    });
}

BoxCatcher::~BoxCatcher()
{
    userdialogs::setBoxHandler(std::move(previous));
}

QStringList BoxCatcher::texts() const
{
    QStringList list;
    for (const userdialogs::MessageBox& box : boxes)
        list.append(box.text);
    return list;
}
