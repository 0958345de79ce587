#pragma once

class QObject;

// The progress of a transfer goes to any object with the slots setRange(int,int) and
// setValue(int), such as the window's QProgressBar; the device link needs no widgets for it.
// A null target is ignored.
namespace progresstarget {

void setRange(QObject* target, int minimum, int maximum);
void setValue(QObject* target, int value);

} // namespace progresstarget
