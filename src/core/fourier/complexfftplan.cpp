#include "complexfftplan.h"

#include "largeprimefft.h"
#include "butterflies.h"
#include "hugepagehint.h"
#include "unitroot.h"

#include <algorithm>
#include <utility>

namespace Lore {
namespace detail {

namespace {

// Radices whose passes run on packed values with twiddles prepared for them.
bool hasPackedKernel(int radix)
{
    return radix <= 5 || radix == 8 || radix == 25;
}

// Prime factors, smallest first, with the twos taken in groups: as many
// radix-8 passes as possible (fewer passes over the data), the rest as one or
// two radix-4 passes or, for a single two, one radix-2 pass; the fives in
// pairs as radix 25.
std::vector<int> splitRadices(int length)
{
    std::vector<int> radices;
    int twos = 0;
    while (length % 2 == 0) {
        length /= 2;
        ++twos;
    }
    int eights = twos / 3;
    int fours = 0;
    switch (twos % 3) {
    case 1:
        if (eights > 0) {
            --eights; // 2^4 = 4 * 4
            fours = 2;
        } else {
            radices.push_back(2);
        }
        break;
    case 2:
        fours = 1;
        break;
    default:
        break;
    }
    radices.insert(radices.end(), static_cast<std::size_t>(fours), 4);
    radices.insert(radices.end(), static_cast<std::size_t>(eights), 8);
    for (int factor = 3; factor <= length / factor; factor += 2) {
        // Fives in pairs: one radix-25 pass does the work of two radix-5 ones.
        while (factor == 5 && length % 25 == 0) {
            radices.push_back(25);
            length /= 25;
        }
        while (length % factor == 0) {
            radices.push_back(factor);
            length /= factor;
        }
    }
    if (length > 1)
        radices.push_back(length);
    return radices;
}

// Where a pass reads its input: complex values, or (for the first pass of a
// real transform) pairs of real samples read as one complex value each.
struct ComplexSource
{
    Complex operator[](std::size_t i) const { return values[i]; }
    Packed packed(std::size_t i) const { return load(values + i); }
    ComplexSource shifted(std::size_t by) const { return {values + by}; }
    const Complex *values;
};

struct PairSource
{
    Complex operator[](std::size_t i) const { return {values[2 * i], values[2 * i + 1]}; }
    Packed packed(std::size_t i) const { return load(values + 2 * i); }
    PairSource shifted(std::size_t by) const { return {values + 2 * by}; }
    const double *values;
};

// One pass combines `radix` interleaved groups of transforms of length
// subLength into transforms of length subLength * radix. The input is read as
// in[k][j][r] and the output written as out[q][k][r] (k < subLength, j and
// q < radix, r < stride), so both are walked contiguously and the twiddle
// factor of (k, j) is the same for every r. Sub-transform k = 0 needs no
// twiddle factors, hence the Twiddled instantiations; the last passes have
// stride 1, where a known stride spares the inner loop.
template <class Kernel, bool Forward, bool Twiddled, bool UnitStride, class Source>
void combineRange(int begin, int end, int runtimeStride, std::size_t rowStride,
                  const Complex *twiddles, Source in, Complex *out)
{
    constexpr int radix = Kernel::radix;
    const int stride = UnitStride ? 1 : runtimeStride;
    for (int k = begin; k < end; ++k) {
        PackedTwiddle w[radix];
        if (Twiddled) {
            for (int j = 1; j < radix; ++j) {
                const PackedTwiddle forward(
                    twiddles[static_cast<std::size_t>(k - 1) * (radix - 1) + j - 1]);
                w[j] = Forward ? forward : conjugate(forward);
            }
        }
        const Source source = in.shifted(static_cast<std::size_t>(k) * radix * stride);
        Complex *target = out + static_cast<std::size_t>(k) * stride;
        for (int r = 0; r < stride; ++r) {
            Packed a[radix];
            a[0] = source.packed(r);
            for (int j = 1; j < radix; ++j) {
                const Packed value = source.packed(static_cast<std::size_t>(j) * stride + r);
                a[j] = Twiddled ? multiply(w[j], value) : value;
            }
            Kernel::template apply<Forward>(a);
            for (int q = 0; q < radix; ++q)
                store(target + q * rowStride + r, a[q]);
        }
    }
}

template <class Kernel, bool Forward, class Source>
void combine(int subLength, int stride, const Complex *twiddles, Source in, Complex *out)
{
    const std::size_t rowStride = static_cast<std::size_t>(subLength) * stride;
    if (stride == 1) {
        combineRange<Kernel, Forward, false, true, Source>(0, 1, 1, rowStride, twiddles, in, out);
        combineRange<Kernel, Forward, true, true, Source>(1, subLength, 1, rowStride, twiddles, in, out);
    } else {
        combineRange<Kernel, Forward, false, false, Source>(0, 1, stride, rowStride, twiddles, in, out);
        combineRange<Kernel, Forward, true, false, Source>(1, subLength, stride, rowStride, twiddles, in,
                                                   out);
    }
}

// Direct butterfly for an odd prime radix: the terms j and radix - j are
// paired, which halves the multiplications. roots[t] = exp(-2*pi*i*t/radix).
template <bool Forward, class Source>
void combineOddPrime(int radix, int subLength, int stride, const Complex *twiddles,
                     const Complex *roots, Source in, Complex *out)
{
    const std::size_t rowStride = static_cast<std::size_t>(subLength) * stride;
    const int half = radix / 2;
    std::vector<Complex> sums(static_cast<std::size_t>(half) + 1);
    std::vector<Complex> differences(static_cast<std::size_t>(half) + 1);
    std::vector<Complex> w(static_cast<std::size_t>(radix), Complex(1.0, 0.0));
    for (int k = 0; k < subLength; ++k) {
        for (int j = 1; j < radix && k > 0; ++j) {
            const Complex t = twiddles[static_cast<std::size_t>(k - 1) * (radix - 1) + j - 1];
            w[j] = Forward ? t : std::conj(t);
        }
        const Source source = in.shifted(static_cast<std::size_t>(k) * radix * stride);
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
// gathered into the work space of its large-prime transform, transformed there
// and scattered.
template <bool Forward, class Source>
void combineLargePrime(const LargePrimeFft &transform, int subLength, int stride,
                      const Complex *twiddles, Source in, Complex *out, Complex *work)
{
    const int radix = transform.size();
    const std::size_t rowStride = static_cast<std::size_t>(subLength) * stride;
    for (int k = 0; k < subLength; ++k) {
        const Source source = in.shifted(static_cast<std::size_t>(k) * radix * stride);
        const Complex *w =
            k == 0 ? nullptr : twiddles + static_cast<std::size_t>(k - 1) * (radix - 1);
        Complex *target = out + static_cast<std::size_t>(k) * stride;
        for (int r = 0; r < stride; ++r) {
            work[0] = source[r];
            for (int j = 1; j < radix; ++j) {
                const Complex value = source[static_cast<std::size_t>(j) * stride + r];
                work[j] = k == 0 ? value : multiply(Forward ? w[j - 1] : std::conj(w[j - 1]), value);
            }
            if (Forward)
                transform.forward(work);
            else
                transform.backward(work);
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
    const std::vector<int> radices = splitRadices(length);
    std::size_t twiddleCount = 0;
    int combined = 1;
    for (auto radix = radices.rbegin(); radix != radices.rend(); ++radix) {
        twiddleCount += static_cast<std::size_t>(combined - 1) * (*radix - 1);
        combined *= *radix;
    }
    m_twiddles.reserve(twiddleCount);
    preferHugePages(m_twiddles);

    combined = 1;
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
    // the order the pass reads them; k = 0 needs none.
    const std::int64_t combinedLength = static_cast<std::int64_t>(subLength) * radix;
    for (std::int64_t k = 1; k < subLength; ++k) {
        for (std::int64_t j = 1; j < radix; ++j)
            m_twiddles.push_back(unitRoot(-j * k, combinedLength));
    }
    if (!hasPackedKernel(radix) && radix <= largestDirectRadix) {
        for (int t = 0; t < radix; ++t)
            m_roots.push_back(unitRoot(-t, radix));
    } else if (radix > largestDirectRadix) {
        for (const Pass &other : m_passes) {
            if (other.radix == radix)
                pass.largePrime = other.largePrime;
        }
        if (!pass.largePrime)
            pass.largePrime = LargePrimeFft::create(radix);
        m_scratchSize = std::max(m_scratchSize,
                                 static_cast<std::size_t>(m_length) + pass.largePrime->workSize());
    }
    m_passes.push_back(std::move(pass));
}

void ComplexFftPlan::forward(Complex *data, Complex *scratch) const
{
    run<true>(ComplexSource{data}, data, scratch, scratch + m_length);
}

void ComplexFftPlan::backward(Complex *data, Complex *scratch) const
{
    run<false>(ComplexSource{data}, data, scratch, scratch + m_length);
}

void ComplexFftPlan::forwardPairs(const double *pairs, Complex *out, Complex *scratch) const
{
    run<true>(PairSource{pairs}, out, scratch, scratch + m_length);
}

void ComplexFftPlan::backwardInto(Complex *in, Complex *out, Complex *work) const
{
    run<false>(ComplexSource{in}, out, in, work);
}

// The first pass reads `in` and, combining transforms of length 1, writes
// only the positions it read; so it may run in place when `in` is `data` or
// `second`. It writes to `data` when the number of passes is odd and to
// `second` otherwise, so that the last pass lands in `data`.
template <bool Forward, class Source>
void ComplexFftPlan::run(Source in, Complex *data, Complex *second, Complex *work) const
{
    if (m_passes.empty()) {
        if (m_length == 1)
            data[0] = in[0];
        return;
    }
    Complex *from = m_passes.size() % 2 == 1 ? data : second;
    Complex *to = from == data ? second : data;
    runPass<Forward>(m_passes.front(), in, from, work);
    for (std::size_t next = 1; next < m_passes.size(); ++next) {
        runPass<Forward>(m_passes[next], ComplexSource{from}, to, work);
        std::swap(from, to);
    }
}

template <bool Forward, class Source>
void ComplexFftPlan::runPass(const Pass &pass, Source in, Complex *out, Complex *work) const
{
    if (!hasPackedKernel(pass.radix)) {
        runGenericPass<Forward>(pass, in, out, work);
        return;
    }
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
    case 8:
        combine<Radix8, Forward>(pass.subLength, pass.stride, twiddles, in, out);
        break;
    default: // 25
        combine<Radix25, Forward>(pass.subLength, pass.stride, twiddles, in, out);
        break;
    }
}

template <bool Forward, class Source>
void ComplexFftPlan::runGenericPass(const Pass &pass, Source in, Complex *out, Complex *work) const
{
    const Complex *twiddles = m_twiddles.data() + pass.twiddles;
    if (pass.largePrime)
        combineLargePrime<Forward>(*pass.largePrime, pass.subLength, pass.stride, twiddles, in, out,
                                  work);
    else
        combineOddPrime<Forward>(pass.radix, pass.subLength, pass.stride, twiddles,
                                 m_roots.data() + pass.roots, in, out);
}

} // namespace detail
} // namespace Lore
