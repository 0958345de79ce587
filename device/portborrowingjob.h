#pragma once

#include <functional>
#include <memory>

class QSerialPort;
class QThread;

// Runs a blocking job against the serial port on a thread of its own, so that the calling
// (window) thread keeps its event loop running while the device takes its time to answer.
// The port must have no parent: it moves to the job's thread for the job and back to its
// own thread before the job's thread ends.
//
// Hold the job in a std::shared_ptr while runAndWait() runs: whoever destroys the job's owner
// meanwhile calls wait(), and the caller's own reference keeps the job alive until
// runAndWait() has returned.
class PortBorrowingJob
{
public:
    PortBorrowingJob(QSerialPort* port, std::function<void()> job);
    ~PortBorrowingJob();
    PortBorrowingJob(const PortBorrowingJob&) = delete;
    PortBorrowingJob& operator=(const PortBorrowingJob&) = delete;

    // Starts the job and processes this thread's events (user input held back) until it has
    // ended. Returns once the job's thread has finished, even when the event loop is told to
    // quit earlier. False, without running the job, when the port cannot be lent (it has a
    // parent or belongs to another thread) or the job has run already.
    bool runAndWait();
    // Blocks until the job has ended (at once when it has not started).
    void wait();

private:
    QSerialPort* port;
    std::unique_ptr<QThread> thread;
};
