#include "common/latin1.h"

namespace latin1 {

qsizetype firstUnheld(QStringView text)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (!holds(text.at(index)))
            return index;
    }
    return -1;
}

QString firstUnheldCharacter(QStringView text)
{
    const qsizetype index = firstUnheld(text);
    if (index < 0)
        return QString();
    const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
    return text.mid(index, pair ? 2 : 1).toString();
}

} // namespace latin1
