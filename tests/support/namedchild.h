#pragma once

// Test helper: a form's widget found by its object name.

#include <QObject>
#include <QString>
#include <QWidget>

// The child of that object name; a missing one ends the test program with its name, rather than
// with a null pointer further on.
template <typename T = QWidget>
T* namedChild(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}
