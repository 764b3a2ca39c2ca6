#ifndef LORE_BLUESTEINFFT_H
#define LORE_BLUESTEINFFT_H

#include "complexfftplan.h"

#include <complex>
#include <cstddef>
#include <vector>

namespace Lore {
namespace detail {

// Bluestein's chirp-z method: a transform of any length n written as a
// circular convolution, which two power-of-two transforms of length
// m >= 2n - 1 evaluate. With 2jk = j^2 + k^2 - (k - j)^2,
//   X[k] = c[k] * sum_j (x[j] * c[j]) * conj(c[k - j]),   c[j] = exp(-pi*i*j^2/n).
// Same conventions as ComplexFftPlan: unscaled, natural order, minus sign forward.
class BluesteinFft
{
public:
    explicit BluesteinFft(int length);

    int size() const { return m_length; }
    // Number of complex values the work space passed to forward/backward holds.
    std::size_t workSize() const { return 2 * m_convolution.size(); }

    // Transform work[0 .. size()) in place; the rest of `work` is scratch.
    void forward(std::complex<double> *work) const;
    void backward(std::complex<double> *work) const;

private:
    template <bool Forward>
    void run(std::complex<double> *work) const;

    int m_length;
    std::vector<std::complex<double>> m_chirp;  // c[j], j < n
    std::vector<std::complex<double>> m_kernel; // transform of conj(c), wrapped, divided by m
    ComplexFftPlan m_convolution;               // power-of-two length m
};

} // namespace detail
} // namespace Lore

#endif // LORE_BLUESTEINFFT_H
