#ifndef LORE_REALFFTPLAN_H
#define LORE_REALFFTPLAN_H

#include "complexfftplan.h"

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

namespace Lore {
namespace detail {

// The transform of a real sequence of one length, and back to a real one.
//
// A real sequence's spectrum is conjugate-symmetric, X[n-k] = conj(X[k]), so
// its coefficients 0 ... n/2 (n/2 rounded down) say everything: the half
// spectrum, of halfSize() values. Both directions work on it.
//
// An even length n runs as a complex transform of length n/2 on the samples
// taken in pairs (x[2j] + i*x[2j+1]), followed by a split step that separates
// the transforms of the even and odd samples and combines them; the inverse
// runs the same steps backwards. Both then need no more than the half
// spectrum and one buffer of n/2 values. An odd length uses a complex
// transform of length n, except the forward transform of a large prime length
// that Rader's method suits, which runs on the real samples directly
// (RealRaderFft).
//
// Conventions: natural order, `scale` applied to every output value.
//   forward:  X[k] = scale * sum_j x[j] * exp(-2*pi*i*j*k/n)
//   backward: x[j] = scale * sum_k X[k] * exp(+2*pi*i*j*k/n), with X[n-k] = conj(X[k]),
//             so only the real parts of X[0] and (n even) X[n/2] count
class RealRaderFft;

class RealFftPlan
{
public:
    explicit RealFftPlan(int length);
    ~RealFftPlan();

    int size() const { return m_length; }
    // Number of coefficients in the half spectrum: n/2 + 1.
    int halfSize() const { return m_length / 2 + 1; }
    // Number of complex values `scratch` must hold in each direction.
    std::size_t forwardScratchSize() const;
    std::size_t backwardScratchSize() const;

    // Coefficients 0 ... n/2 into `half`.
    void forwardHalf(const double *x, std::complex<double> *half, double scale,
                     std::complex<double> *scratch) const;
    // All n coefficients into `out`.
    void forward(const double *x, std::complex<double> *out, double scale,
                 std::complex<double> *scratch) const;
    // The real sequence whose half spectrum is `half`, which is overwritten.
    void backwardHalf(std::complex<double> *half, double *out, double scale,
                      std::complex<double> *scratch) const;

private:
    bool isEven() const { return m_length % 2 == 0; }
    std::size_t oddBufferSize() const { return static_cast<std::size_t>(m_length); }
    void forwardHalfEven(const double *x, std::complex<double> *half, double scale,
                         std::complex<double> *scratch) const;
    void backwardHalfEven(std::complex<double> *half, double *out, double scale,
                          std::complex<double> *scratch) const;

    int m_length;
    ComplexFftPlan m_complex;
    std::unique_ptr<const RealRaderFft> m_rader; // forward transform of some prime lengths
    std::vector<std::complex<double>> m_split;   // exp(-2*pi*i*k/n), k <= n/4
};

} // namespace detail
} // namespace Lore

#endif // LORE_REALFFTPLAN_H
