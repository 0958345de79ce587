/*
 * A worker thread, started in the constructor, reads request frames from the master side and
 * replies from the script. requests and the destructor join it, so received is read only after the
 * thread has stopped.
 */
#include "support/scriptedqvtpdevice.h"

#include "support/ptypair.h"

ScriptedQvTpDevice::ScriptedQvTpDevice(PtyPair& pty, const QList<QByteArray>& answers, int patienceMs)
    : worker([this, &pty, answers, patienceMs] {
          for (const QByteArray& answer : answers) {
              const QByteArray header = pty.read(3, patienceMs);
              if (header.size() < 3)
                  return;
              // The second and third header bytes give the payload length, big-endian; for
              // example, 01 00 05 waits for five more bytes.
              const int length = quint8(header[1]) * 256 + quint8(header[2]);
              received.append(header + pty.read(length, patienceMs));
              if (!answer.isEmpty())
                  pty.write(answer);
          }
      })
{
}

ScriptedQvTpDevice::~ScriptedQvTpDevice()
{
    finish();
}

QList<QByteArray> ScriptedQvTpDevice::requests()
{
    finish();
    return received;
}

QByteArray ScriptedQvTpDevice::frameOf(const QByteArray& payload)
{
    // The length goes into one byte after 01 00.
    return QByteArray::fromHex("0100") + char(payload.size()) + payload;
}

void ScriptedQvTpDevice::finish()
{
    if (worker.joinable())
        worker.join();
}
