#ifndef LORE_BUTTERFLIES_H
#define LORE_BUTTERFLIES_H

#include <complex>
#include <cstring>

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

// A complex value as a vector of its two parts (real, imaginary), so the
// compiler adds, subtracts and scales both parts with one instruction: scalar
// code on std::complex is not vectorised at all. The vector extension is a
// GCC/Clang feature that lowers to SSE2 on x86-64, NEON on ARM and plain
// scalar code on targets without vectors, so it needs no target flag. The
// arithmetic is that of the Complex helpers, operation by operation.
typedef double Packed __attribute__((vector_size(2 * sizeof(double))));

inline Packed load(const Complex *z)
{
    Packed p;
    std::memcpy(&p, z, sizeof p);
    return p;
}

// Two consecutive doubles, read as real and imaginary part.
inline Packed load(const double *pair)
{
    Packed p;
    std::memcpy(&p, pair, sizeof p);
    return p;
}

inline void store(Complex *z, Packed p)
{
    std::memcpy(static_cast<void *>(z), &p, sizeof p);
}

inline Packed swapParts(Packed z)
{
    return __builtin_shufflevector(z, z, 1, 0);
}

inline Packed conjugate(Packed z)
{
    return z * Packed{1.0, -1.0};
}

template <bool Forward>
inline Packed rotateQuarter(Packed z)
{
    return swapParts(z) * (Forward ? Packed{1.0, -1.0} : Packed{-1.0, 1.0});
}

// A twiddle factor (c, s) prepared for multiply(): (c, c) and (-s, s).
struct PackedTwiddle
{
    PackedTwiddle() = default;
    explicit PackedTwiddle(Complex w)
        : cosines{w.real(), w.real()}
        , sines{-w.imag(), w.imag()}
    {
    }
    Packed cosines;
    Packed sines;
};

inline PackedTwiddle conjugate(PackedTwiddle w)
{
    w.sines = -w.sines;
    return w;
}

inline Packed multiply(const PackedTwiddle &w, Packed z)
{
    return z * w.cosines + swapParts(z) * w.sines;
}

// The butterflies: a[q] := sum_j a[j] * exp(-+2*pi*i*j*q/radix), in place,
// minus sign forward, plus sign backward. Value is Complex or Packed.

struct Radix2
{
    static constexpr int radix = 2;
    template <bool Forward, class Value>
    static void apply(Value *a)
    {
        const Value t = a[0];
        a[0] = t + a[1];
        a[1] = t - a[1];
    }
};

struct Radix3
{
    static constexpr int radix = 3;
    template <bool Forward, class Value>
    static void apply(Value *a)
    {
        constexpr double sin60 = 0.86602540378443865; // sin(2*pi/3)
        const Value sum = a[1] + a[2];
        const Value base = a[0] - 0.5 * sum;
        const Value turn = rotateQuarter<Forward>(sin60 * (a[1] - a[2]));
        a[0] += sum;
        a[1] = base + turn;
        a[2] = base - turn;
    }
};

struct Radix4
{
    static constexpr int radix = 4;
    template <bool Forward, class Value>
    static void apply(Value *a)
    {
        const Value evenSum = a[0] + a[2];
        const Value evenDifference = a[0] - a[2];
        const Value oddSum = a[1] + a[3];
        const Value turn = rotateQuarter<Forward>(a[1] - a[3]);
        a[0] = evenSum + oddSum;
        a[1] = evenDifference + turn;
        a[2] = evenSum - oddSum;
        a[3] = evenDifference - turn;
    }
};

struct Radix5
{
    static constexpr int radix = 5;
    template <bool Forward, class Value>
    static void apply(Value *a)
    {
        constexpr double cos72 = 0.30901699437494742;  // cos(2*pi/5)
        constexpr double cos144 = -0.80901699437494742; // cos(4*pi/5)
        constexpr double sin72 = 0.95105651629515357;  // sin(2*pi/5)
        constexpr double sin144 = 0.58778525229247313; // sin(4*pi/5)
        const Value sum14 = a[1] + a[4];
        const Value sum23 = a[2] + a[3];
        const Value difference14 = a[1] - a[4];
        const Value difference23 = a[2] - a[3];
        const Value base1 = a[0] + cos72 * sum14 + cos144 * sum23;
        const Value base2 = a[0] + cos144 * sum14 + cos72 * sum23;
        const Value turn1 = rotateQuarter<Forward>(sin72 * difference14 + sin144 * difference23);
        const Value turn2 = rotateQuarter<Forward>(sin144 * difference14 - sin72 * difference23);
        a[0] += sum14 + sum23;
        a[1] = base1 + turn1;
        a[4] = base1 - turn1;
        a[2] = base2 + turn2;
        a[3] = base2 - turn2;
    }
};

// Two radix-4 butterflies on the even and odd points, joined by the eighth
// roots of unity.
struct Radix8
{
    static constexpr int radix = 8;
    template <bool Forward, class Value>
    static void apply(Value *a)
    {
        constexpr double halfSqrt2 = 0.70710678118654752; // sqrt(2) / 2
        Value even[4] = {a[0], a[2], a[4], a[6]};
        Value odd[4] = {a[1], a[3], a[5], a[7]};
        Radix4::apply<Forward, Value>(even);
        Radix4::apply<Forward, Value>(odd);
        // odd[q] *= exp(-+2*pi*i*q/8)
        const Value eighth = halfSqrt2 * (odd[1] + rotateQuarter<Forward>(odd[1]));
        const Value quarter = rotateQuarter<Forward>(odd[2]);
        const Value threeEighths = halfSqrt2 * (rotateQuarter<Forward>(odd[3]) - odd[3]);
        a[0] = even[0] + odd[0];
        a[4] = even[0] - odd[0];
        a[1] = even[1] + eighth;
        a[5] = even[1] - eighth;
        a[2] = even[2] + quarter;
        a[6] = even[2] - quarter;
        a[3] = even[3] + threeEighths;
        a[7] = even[3] - threeEighths;
    }
};

// Two radix-5 steps in one pass: with a[5*j + r], five-point transforms over j
// for each r, each result q turned by exp(-+2*pi*i*r*q/25), then five-point
// transforms over r, whose result s is a[q + 5*s]. A signal of ten million
// samples has seven factors 5: paired, the data is read and written three
// times fewer.
struct Radix25
{
    static constexpr int radix = 25;
    template <bool Forward, class Value>
    static void apply(Value *a)
    {
        // cos and sin of 2*pi*t/25, correctly rounded, t = 0 ... 16.
        static constexpr double roots[17][2] = {
            {1.0, 0.0},
            {0.9685831611286311, 0.2486898871648548},
            {0.8763066800438636, 0.48175367410171527},
            {0.7289686274214116, 0.6845471059286887},
            {0.5358267949789967, 0.8443279255020151},
            {0.30901699437494745, 0.9510565162951535},
            {0.06279051952931337, 0.9980267284282716},
            {-0.18738131458572463, 0.9822872507286887},
            {-0.42577929156507266, 0.9048270524660196},
            {-0.6374239897486897, 0.7705132427757893},
            {-0.8090169943749475, 0.5877852522924731},
            {-0.9297764858882515, 0.368124552684678},
            {-0.9921147013144779, 0.12533323356430426},
            {-0.9921147013144779, -0.12533323356430426},
            {-0.9297764858882515, -0.368124552684678},
            {-0.8090169943749475, -0.5877852522924731},
            {-0.6374239897486897, -0.7705132427757893},
        };
        Value turned[5][5];
        for (int r = 0; r < 5; ++r) {
            Value column[5] = {a[r], a[5 + r], a[10 + r], a[15 + r], a[20 + r]};
            Radix5::apply<Forward, Value>(column);
            turned[0][r] = column[0];
            for (int q = 1; q < 5; ++q) {
                const double *root = roots[q * r];
                const Value turn = rotateQuarter<Forward>(column[q]);
                turned[q][r] = r == 0 ? column[q] : root[0] * column[q] + root[1] * turn;
            }
        }
        for (int q = 0; q < 5; ++q) {
            Radix5::apply<Forward, Value>(turned[q]);
            for (int s = 0; s < 5; ++s)
                a[q + 5 * s] = turned[q][s];
        }
    }
};

} // namespace detail
} // namespace Lore

#endif // LORE_BUTTERFLIES_H
