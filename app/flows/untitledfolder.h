#pragma once

#include <QString>

// The folder private to this process (owner-only rights, a name nobody can foresee) where an
// unnamed configuration is compiled: made on first use in the temporary directory, else in the
// user's cache location. The window's thread makes it; any thread may remove it, and the
// program's end removes it for good.
namespace untitledfolder {

// The folder's path, made when it is not there; empty when it cannot be made or the program's
// end has removed it for good. On the window's thread.
QString path();

// Removes the folder with what it holds, if it is there; a later path() makes a new one.
void remove();

// Removes the folder, waiting briefly for one being made or removed on another thread, and
// makes path() refuse to make it again. From any thread while another thread may be held
// anywhere: it takes no lock and writes no trace, and its file calls are those of POSIX.
void removeForGood();

} // namespace untitledfolder
