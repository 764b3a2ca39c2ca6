/*
 * Keeps recently used real-transform plans in a vector whose order is their recency. A request
 * looks under the lock, builds with the lock released, then looks again before inserting at the
 * front. Every hit goes through takeKept, which keeps that order.
 */
#include "plancache.h"

#include "realfftplan.h"

#include <algorithm>

namespace Lore {
namespace detail {

PlanCache::PlanCache() = default;

PlanCache::~PlanCache() = default;

std::shared_ptr<const RealFftPlan> PlanCache::takeKept(int length)
{
    const auto found = std::find_if(m_plans.begin(), m_plans.end(),
                                    [length](const auto &plan) { return plan->size() == length; });
    if (found == m_plans.end())
        return nullptr;
    // A hit on C in A B C D gives C A B D, so the back stays the least recently used.
    std::rotate(m_plans.begin(), found, found + 1);
    return m_plans.front();
}

std::shared_ptr<const RealFftPlan> PlanCache::plan(int length)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (auto kept = takeKept(length))
            return kept;
    }
    auto built = std::make_shared<const RealFftPlan>(length);
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Another thread may have built the same length meanwhile: keep one.
    if (auto kept = takeKept(length))
        return kept;
    if (m_plans.size() == capacity)
        m_plans.pop_back();
    m_plans.insert(m_plans.begin(), built);
    return built;
}

} // namespace detail
} // namespace Lore
