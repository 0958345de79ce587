/*
 * Lends a serial port to a job on its own QThread: runAndWait moves the port there, starts the
 * thread and runs a local event loop until the thread's finished signal, and the destructor waits,
 * so the thread never outlives the object.
 */
#include "device/portborrowingjob.h"

#include "common/trace.h"

#include <QEventLoop>
#include <QSerialPort>
#include <QThread>

PortBorrowingJob::PortBorrowingJob(QSerialPort* port, std::function<void()> job)
    : port(port)
{
    QThread* home = port ? port->thread() : nullptr;
    thread.reset(QThread::create([port, home, job = std::move(job)] {
        job();
        // Only the thread that owns the port may move it, so the job's thread hands it back home
        // itself.
        if (port && port->thread() == QThread::currentThread())
            port->moveToThread(home);
    }));
}

PortBorrowingJob::~PortBorrowingJob()
{
    wait();
}

bool PortBorrowingJob::runAndWait()
{
    if (thread->isRunning() || thread->isFinished())
        return false;
    if (port && (port->parent() || port->thread() != QThread::currentThread())) {
        trace::line("PortBorrowingJob::runAndWait: the port cannot be lent to the job's thread");
        return false;
    }
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    if (port)
        port->moveToThread(thread.get());
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    return true;
}

void PortBorrowingJob::wait()
{
    thread->wait();
}
