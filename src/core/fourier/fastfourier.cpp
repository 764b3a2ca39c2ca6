#include "fastfourier.h"

#include "plancache.h"
#include "realfftplan.h"
#include "workbufferpool.h"

#include <cmath>
#include <complex>

namespace Lore {

namespace {

// One cache of plans for the whole program; see PlanCache.
detail::PlanCache &sharedPlans()
{
    static detail::PlanCache cache;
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
    const auto plan = sharedPlans().plan(length);
    WorkBufferPool::Lease scratch = WorkBufferPool::shared().borrow(plan->scratchSize());
    plan->forward(x, out, unitaryScale(length), scratch.data());
}

void fastInverseTransform(const std::complex<double> *coefficients, int length, double *out)
{
    if (length < 1)
        return;
    const auto plan = sharedPlans().plan(length);
    WorkBufferPool::Lease scratch = WorkBufferPool::shared().borrow(plan->scratchSize());
    plan->backward(coefficients, out, unitaryScale(length), scratch.data());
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
