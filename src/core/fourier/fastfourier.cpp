/*
 * Transforms real samples to and from the frequency domain by fetching a plan for the length,
 * borrowing scratch space of the size it reports and running it. The full-spectrum functions build
 * on the half-spectrum ones: forward mirrors the missing half, inverse first folds its input to a
 * half. The QVector overloads only allocate the result.
 */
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

// Applied in both directions, so a round trip scales by 1/n in total.
double unitaryScale(int length)
{
    return 1.0 / std::sqrt(static_cast<double>(length));
}

} // namespace

void fastForwardHalfSpectrum(const double *x, int length, std::complex<double> *half)
{
    if (length < 1)
        return;
    const auto plan = sharedPlans().plan(length);
    WorkBufferPool::Lease scratch = WorkBufferPool::shared().borrow(plan->forwardScratchSize());
    plan->forwardHalf(x, half, unitaryScale(length), scratch.data());
}

void fastInverseHalfSpectrum(std::complex<double> *half, int length, double *out)
{
    if (length < 1)
        return;
    const auto plan = sharedPlans().plan(length);
    WorkBufferPool::Lease scratch = WorkBufferPool::shared().borrow(plan->backwardScratchSize());
    plan->backwardHalf(half, out, unitaryScale(length), scratch.data());
}

void fastForwardTransform(const double *x, int length, std::complex<double> *out)
{
    fastForwardHalfSpectrum(x, length, out);
    // Length 5 has three stored coefficients, so out[3] and out[4] come from out[2] and out[1],
    // already written.
    for (int k = halfSpectrumSize(length); k < length; ++k)
        out[k] = std::conj(out[length - k]);
}

// The real part of the inverse of any spectrum is the inverse of its
// conjugate-symmetric part (X[k] + conj(X[n-k])) / 2.
void fastInverseTransform(const std::complex<double> *coefficients, int length, double *out)
{
    // Must precede the loop: length 0 still has a half size of 1 and would reach % 0.
    if (length < 1)
        return;
    // A separate buffer, since the half-spectrum inverse overwrites its input and coefficients is
    // const.
    WorkBufferPool::Lease half = WorkBufferPool::shared().borrow(
        static_cast<std::size_t>(halfSpectrumSize(length)));
    // The modulo pairs k = 0 with itself instead of reading coefficients[length].
    for (int k = 0; k < halfSpectrumSize(length); ++k)
        half.data()[k] = 0.5 * (coefficients[k] + std::conj(coefficients[(length - k) % length]));
    fastInverseHalfSpectrum(half.data(), length, out);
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
