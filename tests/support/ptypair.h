#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair for tests that play the device: the code under test opens the slave
// path with a real QSerialPort, the test reads and writes the master side. The pair keeps a
// slave descriptor of its own (it never reads from it), so that the master side sees no
// hang-up while the port is closed between two uses.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isValid() const { return masterFd >= 0 && slaveHoldFd >= 0; }
    QString slavePath() const { return path; }
    int master() const { return masterFd; }

    // Writes all bytes to the master side.
    bool write(const QByteArray& bytes);
    // Reads until `count` bytes have arrived or `timeoutMs` has passed; returns what came.
    QByteArray read(int count, int timeoutMs);
    // Reads what arrives until nothing more comes for `quietMs`.
    QByteArray readUntilQuiet(int quietMs);
    // Closes the master side: the slave sees a hang-up.
    void closeMaster();

private:
    int masterFd = -1;
    int slaveHoldFd = -1;
    QString path;
};
