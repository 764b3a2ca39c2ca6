#ifndef LORE_REALFFTPLAN_H
#define LORE_REALFFTPLAN_H

#include "butterflies.h"
#include "complexfftplan.h"

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

namespace Lore {
namespace detail {

// The transform of a real sequence of one length, and back to a real one.
//
// An even length n runs as a complex transform of length n/2 on the samples
// taken in pairs (x[2j] + i*x[2j+1]), followed by a split step that separates
// the transforms of the even and odd samples and combines them; the inverse
// runs the same steps backwards. An odd length uses a complex transform of
// length n, except the forward transform of a large prime length that Rader's
// method suits, which runs on the real samples directly (RealRaderFft).
//
// Conventions: natural order, `scale` applied to every output value.
//   forward:  X[k] = scale * sum_j x[j] * exp(-2*pi*i*j*k/n), all n coefficients
//   backward: x[j] = scale * Re(sum_k X[k] * exp(+2*pi*i*j*k/n))
// The backward transform accepts any spectrum: the real part of its inverse
// is the inverse of its conjugate-symmetric part (X[k] + conj(X[n-k])) / 2.
class RealRaderFft;

class RealFftPlan
{
public:
    explicit RealFftPlan(int length);
    ~RealFftPlan();

    int size() const { return m_length; }
    // Number of complex values `scratch` must hold.
    std::size_t scratchSize() const;

    void forward(const double *x, std::complex<double> *out, double scale,
                 std::complex<double> *scratch) const;
    void backward(const std::complex<double> *coefficients, double *out, double scale,
                  std::complex<double> *scratch) const;

private:
    bool isEven() const { return m_length % 2 == 0; }
    std::size_t bufferSize() const { return static_cast<std::size_t>(m_complex.size()); }
    void forwardEven(const double *x, std::complex<double> *out, double scale,
                     std::complex<double> *scratch) const;
    void backwardEven(const std::complex<double> *coefficients, double *out, double scale,
                      std::complex<double> *scratch) const;

    int m_length;
    ComplexFftPlan m_complex;
    std::unique_ptr<const RealRaderFft> m_rader; // forward transform of some prime lengths
    std::vector<PackedTwiddle> m_split; // exp(-2*pi*i*k/n), k <= n/4
};

} // namespace detail
} // namespace Lore

#endif // LORE_REALFFTPLAN_H
