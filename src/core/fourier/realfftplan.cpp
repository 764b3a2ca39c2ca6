#include "realfftplan.h"

#include "butterflies.h"
#include "hugepagehint.h"
#include "largeprimefft.h"
#include "raderfft.h"
#include "unitroot.h"

#include <algorithm>

namespace Lore {
namespace detail {

RealFftPlan::RealFftPlan(int length)
    : m_length(length)
    , m_complex(length % 2 == 0 ? length / 2 : length)
{
    if (isEven()) {
        const int half = length / 2;
        m_split.reserve(static_cast<std::size_t>(half / 2 + 1));
        preferHugePages(m_split);
        for (int k = 0; k <= half / 2; ++k)
            m_split.push_back(unitRoot(-k, length));
    } else if (length > ComplexFftPlan::largestDirectRadix
               && m_complex.radices() == std::vector<int>{length}
               && LargePrimeFft::prefersRader(length)) {
        m_rader = std::make_unique<const RealRaderFft>(length);
    }
}

RealFftPlan::~RealFftPlan() = default;

// An even length transforms into the half spectrum with the second buffer in
// `scratch`; an odd one transforms all n coefficients in `scratch` and copies
// the half spectrum out.
std::size_t RealFftPlan::forwardScratchSize() const
{
    if (isEven())
        return m_complex.scratchSize();
    if (m_rader)
        return oddBufferSize() + m_rader->scratchSize();
    return oddBufferSize() + m_complex.scratchSize();
}

// An even length uses the half spectrum as its second buffer and writes the
// output in place as complex values; an odd one builds the whole spectrum.
std::size_t RealFftPlan::backwardScratchSize() const
{
    if (isEven())
        return m_complex.workSize();
    return oddBufferSize() + m_complex.scratchSize();
}

void RealFftPlan::forwardHalf(const double *x, Complex *half, double scale, Complex *scratch) const
{
    if (isEven()) {
        forwardHalfEven(x, half, scale, scratch);
        return;
    }
    Complex *all = scratch;
    if (m_rader) {
        m_rader->forward(x, all, scale, scratch + oddBufferSize());
        std::copy(all, all + halfSize(), half);
        return;
    }
    for (int j = 0; j < m_length; ++j)
        all[j] = Complex(x[j], 0.0);
    m_complex.forward(all, scratch + oddBufferSize());
    for (int k = 0; k < halfSize(); ++k)
        half[k] = scale * all[k];
}

void RealFftPlan::forward(const double *x, Complex *out, double scale, Complex *scratch) const
{
    forwardHalf(x, out, scale, scratch);
    for (int k = halfSize(); k < m_length; ++k)
        out[k] = std::conj(out[m_length - k]);
}

// With z = x[2j] + i*x[2j+1] and Z its transform of length h = n/2, the
// transforms of the even and odd samples are E[k] = (Z[k] + conj(Z[h-k])) / 2
// and O[k] = (Z[k] - conj(Z[h-k])) / 2i, and X[k] = E[k] + exp(-2*pi*i*k/n) * O[k].
// X[h-k] comes from the same two values, so Z is computed into `half` and
// each step overwrites only what it has read.
void RealFftPlan::forwardHalfEven(const double *x, Complex *half, double scale,
                                  Complex *scratch) const
{
    const int middle = m_length / 2;
    m_complex.forwardPairs(x, half, scratch);

    const Complex first = half[0];
    half[0] = Complex(scale * (first.real() + first.imag()), 0.0);
    half[middle] = Complex(scale * (first.real() - first.imag()), 0.0);
    const double halfScale = 0.5 * scale;
    for (int k = 1; k <= middle - k; ++k) {
        const Packed a = load(half + k);
        const Packed b = conjugate(load(half + middle - k));
        const Packed even = a + b;
        const Packed odd = multiply(PackedTwiddle(m_split[k]), rotateQuarter<true>(a - b));
        store(half + k, halfScale * (even + odd));
        store(half + middle - k, halfScale * conjugate(even - odd));
    }
}

void RealFftPlan::backwardHalf(Complex *half, double *out, double scale, Complex *scratch) const
{
    if (isEven()) {
        backwardHalfEven(half, out, scale, scratch);
        return;
    }
    Complex *all = scratch;
    all[0] = Complex(half[0].real(), 0.0);
    for (int k = 1; k < halfSize(); ++k) {
        all[k] = half[k];
        all[m_length - k] = std::conj(half[k]);
    }
    m_complex.backward(all, scratch + oddBufferSize());
    for (int j = 0; j < m_length; ++j)
        out[j] = scale * all[j].real();
}

// The forward split step run backwards: F[k] = (X[k] + X[k+h]) +
// i*exp(2*pi*i*k/n)*(X[k] - X[k+h]), with X[k+h] = conj(X[h-k]), has the
// inverse z[j] = x[2j] + i*x[2j+1] of length h. F is built in `half` in place,
// and z is transformed straight into `out`, whose pairs of doubles are the
// complex values z[j].
void RealFftPlan::backwardHalfEven(Complex *half, double *out, double scale,
                                   Complex *scratch) const
{
    const int middle = m_length / 2;
    const double first = half[0].real();
    const double last = half[middle].real();
    half[0] = scale * Complex(first + last, first - last);
    for (int k = 1; k <= middle - k; ++k) {
        const Packed low = load(half + k);
        const Packed high = conjugate(load(half + middle - k));
        const Packed sum = low + high;
        const Packed turned = multiply(conjugate(PackedTwiddle(m_split[k])), low - high);
        store(half + k, scale * (sum + rotateQuarter<false>(turned)));
        const Packed mirror = conjugate(sum) + rotateQuarter<false>(conjugate(turned));
        store(half + middle - k, scale * mirror);
    }
    m_complex.backwardInto(half, reinterpret_cast<Complex *>(out), scratch);
}

} // namespace detail
} // namespace Lore
