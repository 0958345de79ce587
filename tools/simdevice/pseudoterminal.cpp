/*
 * Opens a pseudo-terminal pair, sets the slave end to raw mode at 19200 baud, and keeps both
 * descriptors; baudRate later reads back whatever speed a client has set. Every failure in open
 * closes what was already opened, through hangUp, and leaves the error text in *error, which must
 * not be null.
 */
#include "tools/simdevice/pseudoterminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::~PseudoTerminal()
{
    hangUp();
}

bool PseudoTerminal::open(QString* error)
{
    // O_NOCTTY keeps the pair from becoming this process's controlling terminal.
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        *error = QStringLiteral("pseudo-terminal: %1").arg(std::strerror(errno));
        hangUp();
        return false;
    }
    char name[128];
    // ptsname_r fails when the slave path does not fit in the 128-byte buffer.
    if (ptsname_r(master, name, sizeof name) != 0) {
        *error = QStringLiteral("ptsname: %1").arg(std::strerror(errno));
        hangUp();
        return false;
    }
    path = QString::fromLocal8Bit(name);
    slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave < 0) {
        *error = QStringLiteral("%1: %2").arg(path, std::strerror(errno));
        hangUp();
        return false;
    }
    // Raw bytes both ways from the start: no echo, no line editing, no CR/LF translation.
    termios settings;
    tcgetattr(slave, &settings);
    cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&settings, B19200);
    cfsetospeed(&settings, B19200);
    tcsetattr(slave, TCSANOW, &settings);
    // With the master non-blocking, a read or write that cannot proceed returns EAGAIN instead of
    // waiting.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    return true;
}

int PseudoTerminal::baudRate() const
{
    termios settings;
    // A closed terminal also reports 0.
    if (master < 0 || tcgetattr(master, &settings) != 0)
        return 0;
    switch (cfgetospeed(&settings)) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    default: return 0;
    }
}

void PseudoTerminal::hangUp()
{
    if (slave >= 0)
        ::close(slave);
    if (master >= 0)
        ::close(master);
    // Both ends are reset to −1, so a second hangUp, such as the one in the destructor, closes
    // nothing.
    slave = master = -1;
}
