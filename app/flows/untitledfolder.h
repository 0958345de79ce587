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

// Removes the folder with what it holds, if it is there; a later path() makes a new one. Where
// another thread is removing it (the program's end), it returns once that removal is done, so
// that no part of the folder stays when the program ends after it; it waits up to 2 s.
void remove();

// Removes the folder as remove() does and makes path() refuse to make it again; where the
// window's thread is making it, it goes once made. From any thread while another thread may be
// held anywhere: it takes no lock, allocates nothing and writes no trace; it calls the system
// only (open, getdents64, unlinkat, rmdir, close, clock_gettime, nanosleep).
void removeForGood();

} // namespace untitledfolder
