#ifndef LORE_TEST_WORKERGATE_H
#define LORE_TEST_WORKERGATE_H

#include "signalfileloader.h"

#include <QSemaphore>

#include <atomic>

// Holds the worker at its last progress report, once parsing is done, until
// released; counts the reports it sees.
class WorkerGate
{
public:
    WorkerGate()
    {
        Lore::SignalFileLoader::setWorkerHook([this](qint64 done, qint64 total) {
            ++reports;
            if (done == total && holding) {
                held.release();
                proceed.acquire();
            }
        });
    }
    ~WorkerGate()
    {
        holding = false;
        proceed.release(8);
        Lore::SignalFileLoader::setWorkerHook({});
    }
    bool isHeld() const { return held.available() > 0; }
    void open()
    {
        holding = false;
        proceed.release();
    }

    std::atomic<int> reports{0};

private:
    std::atomic<bool> holding{true};
    QSemaphore held;
    QSemaphore proceed;
};

#endif // LORE_TEST_WORKERGATE_H
