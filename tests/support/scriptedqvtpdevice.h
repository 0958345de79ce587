#pragma once

#include <QByteArray>
#include <QList>

#include <thread>

class PtyPair;

// Plays the running firmware on the master side of a pseudo-terminal pair: reads one request
// frame per scripted answer and writes the answer's bytes as they are (a whole frame, a cut
// one, or nothing for silence). Stops when a request does not come within the patience.
class ScriptedQvTpDevice
{
public:
    ScriptedQvTpDevice(PtyPair& pty, const QList<QByteArray>& answers, int patienceMs = 10000);
    ~ScriptedQvTpDevice();
    ScriptedQvTpDevice(const ScriptedQvTpDevice&) = delete;
    ScriptedQvTpDevice& operator=(const ScriptedQvTpDevice&) = delete;

    // The request frames as they arrived; waits for the device to end.
    QList<QByteArray> requests();

    // A frame around the payload.
    static QByteArray frameOf(const QByteArray& payload);

private:
    void finish();

    QList<QByteArray> received;
    std::thread worker;
};
