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
            m_split.emplace_back(unitRoot(-k, length));
    } else if (length > ComplexFftPlan::largestDirectRadix
               && m_complex.radices() == std::vector<int>{length}
               && LargePrimeFft::prefersRader(length)) {
        m_rader = std::make_unique<const RealRaderFft>(length);
    }
}

RealFftPlan::~RealFftPlan() = default;

std::size_t RealFftPlan::scratchSize() const
{
    const std::size_t own = bufferSize() + m_complex.scratchSize();
    return m_rader ? std::max(own, m_rader->scratchSize()) : own;
}

void RealFftPlan::forward(const double *x, Complex *out, double scale, Complex *scratch) const
{
    if (isEven()) {
        forwardEven(x, out, scale, scratch);
        return;
    }
    if (m_rader) {
        m_rader->forward(x, out, scale, scratch);
        return;
    }
    for (int j = 0; j < m_length; ++j)
        out[j] = Complex(x[j], 0.0);
    m_complex.forward(out, scratch + bufferSize());
    for (int k = 0; k < m_length; ++k)
        out[k] *= scale;
}

// With z = x[2j] + i*x[2j+1] and Z its transform of length h = n/2, the
// transforms of the even and odd samples are E[k] = (Z[k] + conj(Z[h-k])) / 2
// and O[k] = (Z[k] - conj(Z[h-k])) / 2i, and X[k] = E[k] + exp(-2*pi*i*k/n) * O[k].
// X[h-k] comes from the same two values, and X[n-k] = conj(X[k]).
//
// Z is computed into the upper half of `out`, with the lower half as the
// transform's scratch space where that suffices, so the whole transform
// touches only the input and `out`. Z[k] and Z[h-k] sit at out[h+k] and
// out[n-k], exactly where X[h+k] and X[n-k] go, so each step overwrites
// only what it has read.
void RealFftPlan::forwardEven(const double *x, Complex *out, double scale, Complex *scratch) const
{
    const int half = m_length / 2;
    Complex *transform = out + half;
    const bool fitsBelow = m_complex.scratchSize() <= static_cast<std::size_t>(half);
    m_complex.forwardPairs(x, transform, fitsBelow ? out : scratch + bufferSize());

    const Complex first = transform[0];
    out[0] = Complex(scale * (first.real() + first.imag()), 0.0);
    out[half] = Complex(scale * (first.real() - first.imag()), 0.0);
    const double halfScale = 0.5 * scale;
    for (int k = 1; k <= half - k; ++k) {
        const Packed a = load(transform + k);
        const Packed b = conjugate(load(transform + half - k));
        const Packed even = a + b;
        const Packed odd = multiply(m_split[k], rotateQuarter<true>(a - b));
        const Packed low = halfScale * (even + odd);
        const Packed high = halfScale * conjugate(even - odd);
        store(out + k, low);
        store(out + half - k, high);
        store(out + m_length - k, conjugate(low));
        store(out + half + k, conjugate(high));
    }
}

void RealFftPlan::backward(const Complex *coefficients, double *out, double scale,
                           Complex *scratch) const
{
    if (isEven()) {
        backwardEven(coefficients, out, scale, scratch);
        return;
    }
    Complex *buffer = scratch;
    for (int k = 0; k < m_length; ++k)
        buffer[k] = coefficients[k];
    m_complex.backward(buffer, scratch + bufferSize());
    for (int j = 0; j < m_length; ++j)
        out[j] = scale * buffer[j].real();
}

// The forward split step run backwards on the conjugate-symmetric part H of the
// coefficients: F[k] = (H[k] + H[k+h]) + i*exp(2*pi*i*k/n)*(H[k] - H[k+h]) has
// the inverse z[j] = x[2j] + i*x[2j+1] of length h, with H[k+h] = conj(H[h-k]).
void RealFftPlan::backwardEven(const Complex *coefficients, double *out, double scale,
                               Complex *scratch) const
{
    const int half = m_length / 2;
    const auto symmetricPart = [&](int k) {
        return 0.5 * (load(coefficients + k) + conjugate(load(coefficients + m_length - k)));
    };

    Complex *buffer = scratch;
    const double first = coefficients[0].real();
    const double middle = coefficients[half].real();
    buffer[0] = scale * Complex(first + middle, first - middle);
    for (int k = 1; k <= half - k; ++k) {
        const Packed low = symmetricPart(k);
        const Packed high = conjugate(symmetricPart(half - k));
        const Packed sum = low + high;
        const Packed turned = multiply(conjugate(m_split[k]), low - high);
        store(buffer + k, scale * (sum + rotateQuarter<false>(turned)));
        store(buffer + half - k, scale * (conjugate(sum) + rotateQuarter<false>(conjugate(turned))));
    }
    m_complex.backward(buffer, scratch + bufferSize());
    for (int j = 0; j < half; ++j) {
        out[2 * j] = buffer[j].real();
        out[2 * j + 1] = buffer[j].imag();
    }
}

} // namespace detail
} // namespace Lore
