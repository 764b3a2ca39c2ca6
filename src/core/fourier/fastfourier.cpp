#include "fastfourier.h"

#include "plancache.h"
#include "realfftplan.h"

#include <cmath>

namespace Lore {

namespace {

detail::PlanCache &threadCache()
{
    thread_local detail::PlanCache cache;
    return cache;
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
    detail::PlanCache &cache = threadCache();
    const detail::RealFftPlan &plan = cache.plan(length);
    plan.forward(x, out, unitaryScale(length), cache.scratch(plan.scratchSize()));
}

void fastInverseTransform(const std::complex<double> *coefficients, int length, double *out)
{
    if (length < 1)
        return;
    detail::PlanCache &cache = threadCache();
    const detail::RealFftPlan &plan = cache.plan(length);
    plan.backward(coefficients, out, unitaryScale(length), cache.scratch(plan.scratchSize()));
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
