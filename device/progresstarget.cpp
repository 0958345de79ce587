/*
 * Forwards progress to any QObject by calling its slots by name, synchronously on the calling
 * thread; a missing slot is only traced and never reported to the caller.
 */
#include "device/progresstarget.h"

#include "common/trace.h"

#include <QMetaObject>
#include <QObject>

namespace progresstarget {

void setRange(QObject* target, int minimum, int maximum)
{
    if (target && !QMetaObject::invokeMethod(target, "setRange", Qt::DirectConnection, Q_ARG(int, minimum), Q_ARG(int, maximum)))
        trace::line("progresstarget::setRange: the target has no slot setRange(int,int)");
}

void setValue(QObject* target, int value)
{
    if (target && !QMetaObject::invokeMethod(target, "setValue", Qt::DirectConnection, Q_ARG(int, value)))
        trace::line("progresstarget::setValue: the target has no slot setValue(int)");
}

} // namespace progresstarget
