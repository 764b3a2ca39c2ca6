#ifndef LORE_COMPLEXFFTPLAN_H
#define LORE_COMPLEXFFTPLAN_H

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

namespace Lore {
namespace detail {

class LargePrimeFft;

// Everything a complex transform of one length needs, computed once: the
// factorisation, the twiddle factors and the size of the scratch space.
//
// Conventions: unscaled, natural order in and out, in place.
//   forward:  X[k] = sum_j x[j] * exp(-2*pi*i*j*k/n)
//   backward: x[j] = sum_k X[k] * exp(+2*pi*i*j*k/n)   (n times the inverse)
//
// The length is split by its smallest prime factor first (the twos taken
// together as radix 8, 4 or 2, the fives as 25), as a decimation in time; the passes run from the
// innermost split outwards, each reading one buffer and writing the other
// (Stockham order, so no bit reversal is needed). Prime factors up to
// largestDirectRadix get a direct butterfly; larger ones go through Rader's
// or Bluestein's method (LargePrimeFft), so every length costs O(n log n).
//
// A plan is immutable once built and may be shared; the scratch space belongs
// to the caller.
class ComplexFftPlan
{
public:
    static constexpr int largestDirectRadix = 61;

    explicit ComplexFftPlan(int length);
    ~ComplexFftPlan();
    ComplexFftPlan(const ComplexFftPlan &) = delete;
    ComplexFftPlan &operator=(const ComplexFftPlan &) = delete;

    int size() const { return m_length; }
    // Number of complex values `scratch` must hold: a second buffer of size()
    // values for the passes to alternate with, then workSize() more.
    std::size_t scratchSize() const { return m_scratchSize; }
    // Work space of the transforms of prime factors above largestDirectRadix;
    // 0 without such a factor.
    std::size_t workSize() const { return m_scratchSize - static_cast<std::size_t>(m_length); }
    // Radices from the outermost split inwards, e.g. {4, 3} for 12, {4, 8} for 32,
    // {25, 5} for 125.
    std::vector<int> radices() const;

    void forward(std::complex<double> *data, std::complex<double> *scratch) const;
    void backward(std::complex<double> *data, std::complex<double> *scratch) const;
    // Forward transform of z[j] = pairs[2j] + i*pairs[2j+1], j < size(), into
    // `out`, which must not overlap `pairs`.
    void forwardPairs(const double *pairs, std::complex<double> *out,
                      std::complex<double> *scratch) const;
    // Backward transform of `in` into `out` (size() values each, no overlap),
    // with `in` as the second buffer, so it is overwritten; `work` holds
    // workSize() values.
    void backwardInto(std::complex<double> *in, std::complex<double> *out,
                      std::complex<double> *work) const;

private:
    struct Pass
    {
        int radix;
        int subLength;        // length of the transforms being combined
        int stride;           // number of interleaved transforms, written side by side
        std::size_t twiddles; // offset into m_twiddles, from k = 1 on
        std::size_t roots;    // offset into m_roots (direct radices above 5)
        std::shared_ptr<const LargePrimeFft> largePrime; // radices above largestDirectRadix
    };

    template <bool Forward, class Source>
    void run(Source in, std::complex<double> *data, std::complex<double> *second,
             std::complex<double> *work) const;
    template <bool Forward, class Source>
    void runPass(const Pass &pass, Source in, std::complex<double> *out,
                 std::complex<double> *work) const;
    template <bool Forward, class Source>
    void runGenericPass(const Pass &pass, Source in, std::complex<double> *out,
                        std::complex<double> *work) const;
    void addPass(int radix, int subLength, int stride);

    int m_length;
    std::size_t m_scratchSize;
    std::vector<Pass> m_passes; // in order of execution, innermost split first
    // Forward direction, one complex value each: packed kernels spread a
    // twiddle into the form multiply() wants as they load it, which costs
    // less than reading twice the bytes of a table prepared that way.
    std::vector<std::complex<double>> m_twiddles;
    std::vector<std::complex<double>> m_roots;
};

} // namespace detail
} // namespace Lore

#endif // LORE_COMPLEXFFTPLAN_H
