#ifndef LORE_TEST_THREADGATE_H
#define LORE_TEST_THREADGATE_H

#include <QSemaphore>

#include <atomic>

// Holds the first worker thread that calls pass() until the test opens the
// gate; later ones go through. Counts every pass. A worker is held at most
// longestHoldMs, so code that waits for its worker on the test's thread
// fails the test's checks instead of hanging it.
class ThreadGate
{
public:
    static constexpr int longestHoldMs = 10000;

    ~ThreadGate() { open(); }

    // On the worker.
    void pass()
    {
        ++passes;
        if (holding.exchange(false)) {
            holdingNow = true;
            proceed.tryAcquire(1, longestHoldMs);
            holdingNow = false;
        }
    }
    bool isHeld() const { return holdingNow; }
    void open() { proceed.release(); }

    std::atomic<int> passes{0};

private:
    std::atomic<bool> holding{true};
    std::atomic<bool> holdingNow{false};
    QSemaphore proceed;
};

#endif // LORE_TEST_THREADGATE_H
