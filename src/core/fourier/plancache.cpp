#include "plancache.h"

#include "realfftplan.h"

#include <algorithm>

namespace Lore {
namespace detail {

PlanCache::PlanCache() = default;

PlanCache::~PlanCache() = default;

const RealFftPlan &PlanCache::plan(int length)
{
    const auto found = std::find_if(m_plans.begin(), m_plans.end(),
                                    [length](const auto &plan) { return plan->size() == length; });
    if (found != m_plans.end()) {
        std::rotate(m_plans.begin(), found, found + 1);
    } else {
        if (m_plans.size() == capacity)
            m_plans.pop_back();
        m_plans.insert(m_plans.begin(), std::make_unique<const RealFftPlan>(length));
    }
    return *m_plans.front();
}

std::complex<double> *PlanCache::scratch(std::size_t size)
{
    if (m_scratch.size() < size)
        m_scratch.resize(size);
    return m_scratch.data();
}

} // namespace detail
} // namespace Lore
