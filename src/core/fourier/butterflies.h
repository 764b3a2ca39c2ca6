#ifndef LORE_BUTTERFLIES_H
#define LORE_BUTTERFLIES_H

#include <complex>

namespace Lore {
namespace detail {

// Small helpers of the transform passes. Written out by hand because the
// library's complex product also guards against infinities and NaNs, which
// costs a branch per product in the innermost loops.

using Complex = std::complex<double>;

inline Complex multiply(Complex a, Complex b)
{
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// -i * z in the forward direction, +i * z in the backward one.
template <bool Forward>
inline Complex rotateQuarter(Complex z)
{
    return Forward ? Complex(z.imag(), -z.real()) : Complex(-z.imag(), z.real());
}

// The butterflies: a[q] := sum_j a[j] * exp(-+2*pi*i*j*q/radix), in place,
// minus sign forward, plus sign backward.

struct Radix2
{
    static constexpr int radix = 2;
    template <bool Forward>
    static void apply(Complex *a)
    {
        const Complex t = a[0];
        a[0] = t + a[1];
        a[1] = t - a[1];
    }
};

struct Radix3
{
    static constexpr int radix = 3;
    template <bool Forward>
    static void apply(Complex *a)
    {
        constexpr double sin60 = 0.86602540378443865; // sin(2*pi/3)
        const Complex sum = a[1] + a[2];
        const Complex base = a[0] - 0.5 * sum;
        const Complex turn = rotateQuarter<Forward>(sin60 * (a[1] - a[2]));
        a[0] += sum;
        a[1] = base + turn;
        a[2] = base - turn;
    }
};

struct Radix4
{
    static constexpr int radix = 4;
    template <bool Forward>
    static void apply(Complex *a)
    {
        const Complex evenSum = a[0] + a[2];
        const Complex evenDifference = a[0] - a[2];
        const Complex oddSum = a[1] + a[3];
        const Complex turn = rotateQuarter<Forward>(a[1] - a[3]);
        a[0] = evenSum + oddSum;
        a[1] = evenDifference + turn;
        a[2] = evenSum - oddSum;
        a[3] = evenDifference - turn;
    }
};

struct Radix5
{
    static constexpr int radix = 5;
    template <bool Forward>
    static void apply(Complex *a)
    {
        constexpr double cos72 = 0.30901699437494742;  // cos(2*pi/5)
        constexpr double cos144 = -0.80901699437494742; // cos(4*pi/5)
        constexpr double sin72 = 0.95105651629515357;  // sin(2*pi/5)
        constexpr double sin144 = 0.58778525229247313; // sin(4*pi/5)
        const Complex sum14 = a[1] + a[4];
        const Complex sum23 = a[2] + a[3];
        const Complex difference14 = a[1] - a[4];
        const Complex difference23 = a[2] - a[3];
        const Complex base1 = a[0] + cos72 * sum14 + cos144 * sum23;
        const Complex base2 = a[0] + cos144 * sum14 + cos72 * sum23;
        const Complex turn1 = rotateQuarter<Forward>(sin72 * difference14 + sin144 * difference23);
        const Complex turn2 = rotateQuarter<Forward>(sin144 * difference14 - sin72 * difference23);
        a[0] += sum14 + sum23;
        a[1] = base1 + turn1;
        a[4] = base1 - turn1;
        a[2] = base2 + turn2;
        a[3] = base2 - turn2;
    }
};

} // namespace detail
} // namespace Lore

#endif // LORE_BUTTERFLIES_H
