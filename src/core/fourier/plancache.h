#ifndef LORE_PLANCACHE_H
#define LORE_PLANCACHE_H

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

namespace Lore {
namespace detail {

class RealFftPlan;

// The plans of the last few lengths transformed, most recently used first, and
// one scratch buffer shared by them. Dragging a spectrum point transforms the
// same length over and over, so a handful of entries spares every rebuild.
// Not shared between threads: each thread keeps its own (see fastfourier.cpp).
class PlanCache
{
public:
    static constexpr std::size_t capacity = 4; // plans

    PlanCache();
    ~PlanCache();
    PlanCache(const PlanCache &) = delete;
    PlanCache &operator=(const PlanCache &) = delete;

    // The plan for `length` (>= 1), built on first use. The reference stays
    // valid until the next call of plan().
    const RealFftPlan &plan(int length);
    // At least `size` complex values of scratch space, valid until the next call.
    std::complex<double> *scratch(std::size_t size);

private:
    std::vector<std::unique_ptr<const RealFftPlan>> m_plans;
    std::vector<std::complex<double>> m_scratch;
};

} // namespace detail
} // namespace Lore

#endif // LORE_PLANCACHE_H
