/*
 * Computes a transform as a convolution: the constructor prepares the chirp and the transformed
 * kernel once, and run() multiplies by the chirp, convolves through m_convolution and multiplies
 * by the chirp again, all in place in the caller's buffer.
 */
#include "bluesteinfft.h"

#include "butterflies.h"
#include "unitroot.h"

#include <algorithm>
#include <cstdint>

namespace Lore {
namespace detail {

BluesteinFft::BluesteinFft(int length, int convolution)
    : LargePrimeFft(length)
    , m_convolution(convolution)
{
    // 64 bits hold j * j for any int length. With n = 5 and j = 4, 16 % 10 leaves 6.
    const std::int64_t n = length;
    m_chirp.reserve(static_cast<std::size_t>(length));
    // j^2 is reduced modulo 2n exactly, so the chirp stays accurate for large j.
    for (std::int64_t j = 0; j < n; ++j)
        m_chirp.push_back(unitRoot(-(j * j % (2 * n)), 2 * n));

    const std::size_t size = static_cast<std::size_t>(m_convolution.size());
    m_kernel.assign(size, Complex());
    m_kernel[0] = std::conj(m_chirp[0]);
    for (std::size_t j = 1; j < m_chirp.size(); ++j) {
        m_kernel[j] = std::conj(m_chirp[j]);
        // Index size - j stands for offset -j. With n = 3 and size 5 the offsets fill 0, 1, 2 and
        // 4, 3; a smaller size would make them overlap.
        m_kernel[size - j] = m_kernel[j];
    }
    std::vector<Complex> scratch(m_convolution.scratchSize());
    m_convolution.forward(m_kernel.data(), scratch.data());
    const double scale = 1.0 / static_cast<double>(size);
    for (Complex &value : m_kernel)
        value *= scale;
}

void BluesteinFft::forward(Complex *work) const
{
    run<true>(work);
}

// The backward transform is the conjugate of the forward transform of the
// conjugate input.
void BluesteinFft::backward(Complex *work) const
{
    run<false>(work);
}

template <bool Forward>
void BluesteinFft::run(Complex *work) const
{
    const std::size_t size = m_kernel.size();
    Complex *scratch = work + size;
    for (int j = 0; j < m_length; ++j)
        work[j] = multiply(Forward ? work[j] : std::conj(work[j]), m_chirp[j]);
    // Clears what the buffer held before; the zeros keep the circular convolution from wrapping
    // into the first m_length results.
    std::fill(work + m_length, work + size, Complex());

    m_convolution.forward(work, scratch);
    for (std::size_t i = 0; i < size; ++i)
        work[i] = multiply(work[i], m_kernel[i]);
    m_convolution.backward(work, scratch);

    for (int k = 0; k < m_length; ++k) {
        const Complex value = multiply(work[k], m_chirp[k]);
        work[k] = Forward ? value : std::conj(value);
    }
}

} // namespace detail
} // namespace Lore
