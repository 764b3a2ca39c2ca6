#include "complexfftplan.h"

#include "bluesteinfft.h"
#include "butterflies.h"
#include "unitroot.h"

#include <algorithm>
#include <utility>

namespace Lore {
namespace detail {

namespace {

// Prime factors in ascending order, pairs of twos merged into fours; a single
// remaining two goes first, so the order stays smallest first.
std::vector<int> splitRadices(int length)
{
    std::vector<int> radices;
    int twos = 0;
    while (length % 2 == 0) {
        length /= 2;
        ++twos;
    }
    if (twos % 2 == 1)
        radices.push_back(2);
    radices.insert(radices.end(), static_cast<std::size_t>(twos / 2), 4);
    for (int factor = 3; factor <= length / factor; factor += 2) {
        while (length % factor == 0) {
            radices.push_back(factor);
            length /= factor;
        }
    }
    if (length > 1)
        radices.push_back(length);
    return radices;
}

// One pass combines `radix` interleaved groups of transforms of length
// subLength into transforms of length subLength * radix. The input is read as
// in[k][j][r] and the output written as out[q][k][r] (k < subLength, j and
// q < radix, r < stride), so both are walked contiguously and the twiddle
// factor of (k, j) is the same for every r. Sub-transform k = 0 needs no
// twiddle factors, hence the two instantiations.
template <class Kernel, bool Forward, bool Twiddled>
void combineRange(int begin, int end, int stride, std::size_t rowStride, const Complex *twiddles,
                  const Complex *in, Complex *out)
{
    constexpr int radix = Kernel::radix;
    for (int k = begin; k < end; ++k) {
        Complex w[radix];
        if (Twiddled) {
            for (int j = 1; j < radix; ++j) {
                const Complex t = twiddles[static_cast<std::size_t>(k) * (radix - 1) + j - 1];
                w[j] = Forward ? t : std::conj(t);
            }
        }
        const Complex *source = in + static_cast<std::size_t>(k) * radix * stride;
        Complex *target = out + static_cast<std::size_t>(k) * stride;
        for (int r = 0; r < stride; ++r) {
            Complex a[radix];
            a[0] = source[r];
            for (int j = 1; j < radix; ++j) {
                const Complex value = source[static_cast<std::size_t>(j) * stride + r];
                a[j] = Twiddled ? multiply(w[j], value) : value;
            }
            Kernel::template apply<Forward>(a);
            for (int q = 0; q < radix; ++q)
                target[q * rowStride + r] = a[q];
        }
    }
}

template <class Kernel, bool Forward>
void combine(int subLength, int stride, const Complex *twiddles, const Complex *in, Complex *out)
{
    const std::size_t rowStride = static_cast<std::size_t>(subLength) * stride;
    combineRange<Kernel, Forward, false>(0, 1, stride, rowStride, twiddles, in, out);
    combineRange<Kernel, Forward, true>(1, subLength, stride, rowStride, twiddles, in, out);
}

// Direct butterfly for an odd prime radix: the terms j and radix - j are
// paired, which halves the multiplications. roots[t] = exp(-2*pi*i*t/radix).
template <bool Forward>
void combineOddPrime(int radix, int subLength, int stride, const Complex *twiddles,
                     const Complex *roots, const Complex *in, Complex *out)
{
    const std::size_t rowStride = static_cast<std::size_t>(subLength) * stride;
    const int half = radix / 2;
    std::vector<Complex> sums(static_cast<std::size_t>(half) + 1);
    std::vector<Complex> differences(static_cast<std::size_t>(half) + 1);
    std::vector<Complex> w(static_cast<std::size_t>(radix), Complex(1.0, 0.0));
    for (int k = 0; k < subLength; ++k) {
        for (int j = 1; j < radix && k > 0; ++j) {
            const Complex t = twiddles[static_cast<std::size_t>(k) * (radix - 1) + j - 1];
            w[j] = Forward ? t : std::conj(t);
        }
        const Complex *source = in + static_cast<std::size_t>(k) * radix * stride;
        Complex *target = out + static_cast<std::size_t>(k) * stride;
        for (int r = 0; r < stride; ++r) {
            const Complex first = source[r];
            Complex total = first;
            for (int j = 1; j <= half; ++j) {
                const Complex a = multiply(w[j], source[static_cast<std::size_t>(j) * stride + r]);
                const Complex b = multiply(w[radix - j],
                                           source[static_cast<std::size_t>(radix - j) * stride + r]);
                sums[j] = a + b;
                differences[j] = a - b;
                total += sums[j];
            }
            target[r] = total;
            for (int q = 1; q <= half; ++q) {
                Complex cosineSum = first;
                Complex sineSum;
                int t = 0;
                for (int j = 1; j <= half; ++j) {
                    t += q;
                    if (t >= radix)
                        t -= radix;
                    cosineSum += roots[t].real() * sums[j];
                    sineSum -= roots[t].imag() * differences[j];
                }
                const Complex turn = rotateQuarter<Forward>(sineSum);
                target[q * rowStride + r] = cosineSum + turn;
                target[(radix - q) * rowStride + r] = cosineSum - turn;
            }
        }
    }
}

// Radix too large for a direct butterfly: each group of `radix` values is
// gathered into the Bluestein work space, transformed there and scattered.
template <bool Forward>
void combineBluestein(const BluesteinFft &bluestein, int subLength, int stride,
                      const Complex *twiddles, const Complex *in, Complex *out, Complex *work)
{
    const int radix = bluestein.size();
    const std::size_t rowStride = static_cast<std::size_t>(subLength) * stride;
    for (int k = 0; k < subLength; ++k) {
        const Complex *source = in + static_cast<std::size_t>(k) * radix * stride;
        const Complex *w = twiddles + static_cast<std::size_t>(k) * (radix - 1);
        Complex *target = out + static_cast<std::size_t>(k) * stride;
        for (int r = 0; r < stride; ++r) {
            work[0] = source[r];
            for (int j = 1; j < radix; ++j) {
                const Complex value = source[static_cast<std::size_t>(j) * stride + r];
                work[j] = k == 0 ? value : multiply(Forward ? w[j - 1] : std::conj(w[j - 1]), value);
            }
            if (Forward)
                bluestein.forward(work);
            else
                bluestein.backward(work);
            for (int q = 0; q < radix; ++q)
                target[q * rowStride + r] = work[q];
        }
    }
}

} // namespace

ComplexFftPlan::ComplexFftPlan(int length)
    : m_length(length)
    , m_scratchSize(static_cast<std::size_t>(std::max(length, 1)))
{
    std::vector<int> radices = splitRadices(length);
    int combined = 1;
    int stride = length;
    for (auto radix = radices.rbegin(); radix != radices.rend(); ++radix) {
        stride /= *radix;
        addPass(*radix, combined, stride);
        combined *= *radix;
    }
}

ComplexFftPlan::~ComplexFftPlan() = default;

std::vector<int> ComplexFftPlan::radices() const
{
    std::vector<int> result;
    for (auto pass = m_passes.rbegin(); pass != m_passes.rend(); ++pass)
        result.push_back(pass->radix);
    return result;
}

void ComplexFftPlan::addPass(int radix, int subLength, int stride)
{
    Pass pass{radix, subLength, stride, m_twiddles.size(), m_roots.size(), nullptr};
    // Twiddle (k, j) = exp(-2*pi*i*j*k / (subLength * radix)), laid out in
    // the order the pass reads them.
    const std::int64_t combinedLength = static_cast<std::int64_t>(subLength) * radix;
    for (std::int64_t k = 0; k < subLength; ++k) {
        for (std::int64_t j = 1; j < radix; ++j)
            m_twiddles.push_back(unitRoot(-j * k, combinedLength));
    }
    if (radix > 5 && radix <= largestDirectRadix) {
        for (int t = 0; t < radix; ++t)
            m_roots.push_back(unitRoot(-t, radix));
    } else if (radix > largestDirectRadix) {
        for (const Pass &other : m_passes) {
            if (other.radix == radix)
                pass.bluestein = other.bluestein;
        }
        if (!pass.bluestein)
            pass.bluestein = std::make_shared<const BluesteinFft>(radix);
        m_scratchSize = std::max(m_scratchSize,
                                 static_cast<std::size_t>(m_length) + pass.bluestein->workSize());
    }
    m_passes.push_back(std::move(pass));
}

void ComplexFftPlan::forward(Complex *data, Complex *scratch) const
{
    run<true>(data, scratch);
}

void ComplexFftPlan::backward(Complex *data, Complex *scratch) const
{
    run<false>(data, scratch);
}

template <bool Forward>
void ComplexFftPlan::run(Complex *data, Complex *scratch) const
{
    Complex *work = scratch + m_length;
    std::size_t next = 0;
    // The first pass combines transforms of length 1, reading and writing the
    // same positions, so it can run in place; doing so when the number of
    // passes is odd makes the last pass land in `data`.
    if (m_passes.size() % 2 == 1) {
        runPass<Forward>(m_passes.front(), data, data, work);
        next = 1;
    }
    Complex *from = data;
    Complex *to = scratch;
    for (; next < m_passes.size(); ++next) {
        runPass<Forward>(m_passes[next], from, to, work);
        std::swap(from, to);
    }
}

template <bool Forward>
void ComplexFftPlan::runPass(const Pass &pass, const Complex *in, Complex *out, Complex *work) const
{
    const Complex *twiddles = m_twiddles.data() + pass.twiddles;
    switch (pass.radix) {
    case 2:
        combine<Radix2, Forward>(pass.subLength, pass.stride, twiddles, in, out);
        break;
    case 3:
        combine<Radix3, Forward>(pass.subLength, pass.stride, twiddles, in, out);
        break;
    case 4:
        combine<Radix4, Forward>(pass.subLength, pass.stride, twiddles, in, out);
        break;
    case 5:
        combine<Radix5, Forward>(pass.subLength, pass.stride, twiddles, in, out);
        break;
    default:
        if (pass.bluestein)
            combineBluestein<Forward>(*pass.bluestein, pass.subLength, pass.stride, twiddles, in,
                                      out, work);
        else
            combineOddPrime<Forward>(pass.radix, pass.subLength, pass.stride, twiddles,
                                     m_roots.data() + pass.roots, in, out);
        break;
    }
}

} // namespace detail
} // namespace Lore
