#include "sampledsignal.h"

#include "fastfourier.h"

namespace Lore {

// Both directions run on the plan-based engine (fastfourier.h): any length in
// O(N log N), twiddle factors computed once per length, unitary scaling.

ComplexSequence Signal::forwardTransform(const QVector<double> &x)
{
    return fastForwardTransform(x);
}

QVector<double> Signal::inverseTransform(const ComplexSequence &coefficients)
{
    return fastInverseTransform(coefficients);
}

} // namespace Lore
