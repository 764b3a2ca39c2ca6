#include "recoverywriter.h"

#include "recoverystore.h"

#include <utility>

namespace Lore {

namespace {

RecoveryWriter::WorkerHook &workerHook()
{
    static RecoveryWriter::WorkerHook hook;
    return hook;
}

} // namespace

RecoveryWriter::RecoveryWriter(RecoveryStore &store)
    : store(store)
{
    worker.setMaxThreadCount(1);
}

RecoveryWriter::~RecoveryWriter()
{
    waitForDone();
}

void RecoveryWriter::setWorkerHook(WorkerHook hook)
{
    workerHook() = std::move(hook);
}

void RecoveryWriter::keep(RecoveredWork work)
{
    post(std::move(work));
}

void RecoveryWriter::discard()
{
    post(std::nullopt);
}

void RecoveryWriter::waitForDone()
{
    worker.waitForDone();
}

// The request takes the place of one still waiting; a task is started
// unless one is under way, which takes it up when its request is done.
void RecoveryWriter::post(Request request)
{
    const std::lock_guard<std::mutex> lock(mutex);
    waiting = std::move(request);
    if (working)
        return;
    working = true;
    worker.start([this] { carryOutRequests(); });
}

// On the worker: the waiting requests, one after the other, until none is left.
void RecoveryWriter::carryOutRequests()
{
    for (;;) {
        Request request;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!waiting) {
                working = false;
                return;
            }
            request = std::move(*waiting);
            waiting.reset();
        }
        if (const WorkerHook &hook = workerHook())
            hook();
        // A failed write leaves the previous copy as it was; the next change
        // tries again.
        if (request)
            store.keep(*request);
        else
            store.discard();
    }
}

} // namespace Lore
