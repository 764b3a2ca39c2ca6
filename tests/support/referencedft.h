#ifndef LORE_TEST_REFERENCEDFT_H
#define LORE_TEST_REFERENCEDFT_H

// The unitary discrete Fourier transform by its defining sum, in long double,
// as the reference every transform test compares against.

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace LoreTest {

const long double twoPi = 6.283185307179586476925286766559L;

// A long-double complex sequence as separate real and imaginary parts.
struct LongSequence
{
    std::vector<long double> re;
    std::vector<long double> im;
};

// exp(sign * 2*pi*i*t/n) for t < n. Written t = a*b + c, each root is the
// product of two roots computed with cosl/sinl, so only about 2*sqrt(n) of
// those are needed; the product adds one long-double rounding (1e-19).
struct LongRoots
{
    LongRoots(std::size_t n, int sign)
        : cosines(n)
        , sines(n)
    {
        const std::size_t step = static_cast<std::size_t>(std::ceil(std::sqrt(double(n))));
        const auto root = [n, sign](std::size_t t) {
            const long double angle =
                twoPi * static_cast<long double>(t) / static_cast<long double>(n);
            return std::complex<long double>(cosl(angle), sign * sinl(angle));
        };
        std::vector<std::complex<long double>> fine;
        for (std::size_t c = 0; c < step; ++c)
            fine.push_back(root(c));
        for (std::size_t a = 0; a * step < n; ++a) {
            const std::complex<long double> coarse = root(a * step);
            for (std::size_t c = 0; c < step && a * step + c < n; ++c) {
                const std::complex<long double> value = coarse * fine[c];
                cosines[a * step + c] = value.real();
                sines[a * step + c] = value.imag();
            }
        }
    }
    std::vector<long double> cosines;
    std::vector<long double> sines;
};

// Coefficient k of the unitary DFT of x by the direct sum in long double
// (j*k reduced modulo n exactly), written into result at k.
inline void directSumAt(const LongSequence &x, const LongRoots &roots, std::size_t k, LongSequence &result)
{
    const std::size_t n = x.re.size();
    long double re = 0.0L;
    long double im = 0.0L;
    std::size_t t = 0;
    for (std::size_t j = 0; j < n; ++j) {
        re += x.re[j] * roots.cosines[t] - x.im[j] * roots.sines[t];
        im += x.re[j] * roots.sines[t] + x.im[j] * roots.cosines[t];
        t += k;
        if (t >= n)
            t -= n;
    }
    const long double scale = 1.0L / sqrtl(static_cast<long double>(n));
    result.re[k] = re * scale;
    result.im[k] = im * scale;
}

// The whole unitary DFT by the direct double sum: sign -1 forward, +1 inverse.
inline LongSequence directTransform(const LongSequence &x, int sign)
{
    const LongRoots roots(x.re.size(), sign);
    LongSequence result{std::vector<long double>(x.re.size()), std::vector<long double>(x.re.size())};
    for (std::size_t k = 0; k < x.re.size(); ++k)
        directSumAt(x, roots, k, result);
    return result;
}

} // namespace LoreTest

#endif // LORE_TEST_REFERENCEDFT_H
