#include "fastfourier.h"

#include "plancache.h"
#include "realfftplan.h"

#include <cmath>
#include <complex>
#include <vector>

namespace Lore {

namespace {

// One cache of plans for the whole program; see PlanCache.
detail::PlanCache &sharedPlans()
{
    static detail::PlanCache cache;
    return cache;
}

// At least `size` complex values of scratch space for this thread's
// transforms, valid until its next call.
std::complex<double> *threadScratch(std::size_t size)
{
    thread_local std::vector<std::complex<double>> scratch;
    if (scratch.size() < size)
        scratch.resize(size);
    return scratch.data();
}

double unitaryScale(int length)
{
    return 1.0 / std::sqrt(static_cast<double>(length));
}

} // namespace

void fastForwardTransform(const double *x, int length, std::complex<double> *out)
{
    if (length < 1)
        return;
    const auto plan = sharedPlans().plan(length);
    plan->forward(x, out, unitaryScale(length), threadScratch(plan->scratchSize()));
}

void fastInverseTransform(const std::complex<double> *coefficients, int length, double *out)
{
    if (length < 1)
        return;
    const auto plan = sharedPlans().plan(length);
    plan->backward(coefficients, out, unitaryScale(length), threadScratch(plan->scratchSize()));
}

QVector<std::complex<double>> fastForwardTransform(const QVector<double> &x)
{
    QVector<std::complex<double>> out(x.size());
    fastForwardTransform(x.constData(), x.size(), out.data());
    return out;
}

QVector<double> fastInverseTransform(const QVector<std::complex<double>> &coefficients)
{
    QVector<double> out(coefficients.size());
    fastInverseTransform(coefficients.constData(), coefficients.size(), out.data());
    return out;
}

} // namespace Lore
