#pragma once

#include <QString>

// A pseudo-terminal whose slave end a serial-port client opens like a device. The master end
// stays with us, non-blocking; we also hold the slave open so that the line does not hang up
// when the client closes and reopens it. The client's line settings (its baud rate) are read
// on the master.
class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool open(QString* error);
    bool isOpen() const { return master >= 0; }
    int masterFd() const { return master; }
    const QString& slavePath() const { return path; }

    // The baud rate the client has set, in bit/s; 0 when it is none of the standard ones.
    int baudRate() const;

    // Closes both ends: the client sees the line hang up.
    void hangUp();

private:
    int master = -1;
    int slave = -1;
    QString path;
};
