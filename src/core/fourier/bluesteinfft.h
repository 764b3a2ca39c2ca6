#ifndef LORE_BLUESTEINFFT_H
#define LORE_BLUESTEINFFT_H

#include "complexfftplan.h"
#include "largeprimefft.h"

#include <complex>
#include <cstddef>
#include <vector>

namespace Lore {
namespace detail {

// Bluestein's chirp-z method: a transform of any length n written as a
// circular convolution, which two transforms of a smooth length m >= 2n - 1
// evaluate. With 2jk = j^2 + k^2 - (k - j)^2,
//   X[k] = c[k] * sum_j (x[j] * c[j]) * conj(c[k - j]),   c[j] = exp(-pi*i*j^2/n).
class BluesteinFft : public LargePrimeFft
{
public:
    // `convolution` >= 2 * length - 1.
    BluesteinFft(int length, int convolution);

    Method method() const override { return Method::Bluestein; }
    int convolutionLength() const override { return m_convolution.size(); }
    std::size_t workSize() const override
    {
        return m_kernel.size() + m_convolution.scratchSize();
    }

    void forward(std::complex<double> *work) const override;
    void backward(std::complex<double> *work) const override;

private:
    template <bool Forward>
    void run(std::complex<double> *work) const;

    std::vector<std::complex<double>> m_chirp;  // c[j], j < n
    std::vector<std::complex<double>> m_kernel; // transform of conj(c), wrapped, divided by m
    ComplexFftPlan m_convolution;               // length m
};

} // namespace detail
} // namespace Lore

#endif // LORE_BLUESTEINFFT_H
