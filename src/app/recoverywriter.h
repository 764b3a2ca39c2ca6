#ifndef LORE_RECOVERYWRITER_H
#define LORE_RECOVERYWRITER_H

#include "recoveredwork.h"

#include <QThreadPool>

#include <functional>
#include <mutex>
#include <optional>

namespace Lore {

class RecoveryStore;

// Writes and removes the recovery copy of a store on a worker thread of its
// own, so that the window never waits for the disk: keep() and discard()
// return at once. The requests are carried out one at a time in the order
// they came, except that a request still waiting when a newer one comes is
// dropped: only the newest copy matters, and a removal after a write in
// flight removes what it wrote.
class RecoveryWriter
{
public:
    explicit RecoveryWriter(RecoveryStore &store);
    // Waits for the request under way and the one waiting.
    ~RecoveryWriter();

    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    // Writes `work` as the copy. The work is the worker's own copy: its
    // signals share their samples with the window's, which copy them before
    // they change any in place (see Signal::setValueAt).
    void keep(RecoveredWork work);
    // Removes the copy, after any write under way.
    void discard();
    // Returns once every request made so far is carried out.
    void waitForDone();

    // For tests: called on the worker before each request it carries out.
    using WorkerHook = std::function<void()>;
    static void setWorkerHook(WorkerHook hook);

private:
    // A copy to write, or none to remove the copy.
    using Request = std::optional<RecoveredWork>;

    void post(Request request);
    void carryOutRequests();

    RecoveryStore &store;
    std::mutex mutex;
    std::optional<Request> waiting; // guarded by mutex
    bool working = false;           // guarded by mutex: a task is started
    QThreadPool worker;             // one thread, so requests never overlap
};

} // namespace Lore

#endif // LORE_RECOVERYWRITER_H
