#ifndef LORE_PLANCACHE_H
#define LORE_PLANCACHE_H

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Lore {
namespace detail {

class RealFftPlan;

// The plans of the last few lengths transformed, most recently used first.
// Dragging a spectrum point transforms the same length over and over, so a
// handful of entries spares every rebuild.
//
// A plan is immutable once built, so one cache may serve every thread: a long
// signal analysed on a worker thread is then synthesised on the window's
// thread with the plan the worker built, instead of a second build that costs
// more than the transform. Plans are built outside the lock, so building a
// long one holds up no other length.
class PlanCache
{
public:
    static constexpr std::size_t capacity = 4; // plans

    PlanCache();
    ~PlanCache();
    PlanCache(const PlanCache &) = delete;
    PlanCache &operator=(const PlanCache &) = delete;

    // The plan for `length` (>= 1), built on first use. It stays valid while
    // the caller holds it, even once the cache has let it go.
    std::shared_ptr<const RealFftPlan> plan(int length);

private:
    // The kept plan for `length`, moved to the front; none if there is none.
    // Called with the lock held.
    std::shared_ptr<const RealFftPlan> takeKept(int length);

    std::mutex m_mutex;
    std::vector<std::shared_ptr<const RealFftPlan>> m_plans;
};

} // namespace detail
} // namespace Lore

#endif // LORE_PLANCACHE_H
