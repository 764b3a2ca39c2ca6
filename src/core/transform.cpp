#include "signal.h"

#include <cmath>

namespace Lore {

namespace detail {

enum class TransformDirection { Forward, Inverse };

// Smallest factor to split a length by: 2 for even lengths, else the smallest
// odd divisor (the length itself when it is prime).
int smallestFactor(int length)
{
    if (length % 2 == 0)
        return 2;
    for (int factor = 3; factor * factor <= length; factor += 2) {
        if (length % factor == 0)
            return factor;
    }
    return length;
}

// W^exponent for the root W = exp(sign * 2*pi*i / length). The exponent is
// reduced modulo the length first, which changes nothing mathematically but
// keeps the angle small, so a twiddle factor carries one rounding error rather
// than one that grows with k*j.
std::complex<double> rootPower(long long exponent, int length, TransformDirection direction)
{
    constexpr double twoPi = 6.283185307179586;
    const double sign = direction == TransformDirection::Forward ? -1.0 : 1.0;
    const double angle = sign * twoPi * static_cast<double>(exponent % length) / length;
    return {std::cos(angle), std::sin(angle)};
}

// Unscaled mixed-radix transform: decimate by the smallest factor p, transform
// the p sub-sequences recursively and combine them with freshly evaluated
// twiddle factors. Prime lengths end up as a direct sum.
ComplexSequence recursiveTransform(const ComplexSequence &input, TransformDirection direction)
{
    const int length = input.size();
    if (length <= 1)
        return input;

    const int factor = smallestFactor(length);
    const int subLength = length / factor;

    QVector<ComplexSequence> subResults;
    subResults.reserve(factor);
    for (int j = 0; j < factor; ++j) {
        ComplexSequence subSequence;
        subSequence.reserve(subLength);
        for (int n = j; n < length; n += factor)
            subSequence.append(input[n]);
        subResults.append(recursiveTransform(subSequence, direction));
    }

    ComplexSequence output(length);
    for (int k = 0; k < length; ++k) {
        std::complex<double> sum;
        for (int j = factor - 1; j >= 0; --j) {
            const std::complex<double> &term = subResults[j][k % subLength];
            sum += j == 0 ? term
                          : rootPower(static_cast<long long>(k) * j, length, direction) * term;
        }
        output[k] = sum;
    }
    return output;
}

// Unitary transform: the unscaled transform times 1/sqrt(N).
ComplexSequence unitaryTransform(const ComplexSequence &input, TransformDirection direction)
{
    if (input.isEmpty())
        return {};
    ComplexSequence output = recursiveTransform(input, direction);
    const double scale = 1.0 / std::sqrt(static_cast<double>(output.size()));
    for (std::complex<double> &coefficient : output)
        coefficient *= scale;
    return output;
}

} // namespace detail

ComplexSequence Signal::forwardTransform(const QVector<double> &x)
{
    ComplexSequence input;
    input.reserve(x.size());
    for (double sample : x)
        input.append(std::complex<double>(sample, 0.0));
    return detail::unitaryTransform(input, detail::TransformDirection::Forward);
}

QVector<double> Signal::inverseTransform(const ComplexSequence &coefficients)
{
    const ComplexSequence output =
        detail::unitaryTransform(coefficients, detail::TransformDirection::Inverse);
    QVector<double> realParts;
    realParts.reserve(output.size());
    for (const std::complex<double> &value : output)
        realParts.append(value.real());
    return realParts;
}

} // namespace Lore
