#ifndef LORE_RADERFFT_H
#define LORE_RADERFFT_H

#include "complexfftplan.h"
#include "largeprimefft.h"

#include <complex>
#include <cstddef>
#include <memory>
#include <vector>

namespace Lore {
namespace detail {

class RealFftPlan;

// Rader's method for a prime length p: the indices 1 ... p-1 are the powers
// g^q of a primitive root g modulo p, and with j = g^q, k = g^-m,
//   X[g^-m] = x[0] + sum_q x[g^q] * w^(g^(q-m)),   w = exp(-2*pi*i/p),
// a cyclic convolution of length p - 1 of a[q] = x[g^q] with b[t] = w^(g^-t),
// evaluated by two transforms of length p - 1. For a Fermat prime such as
// 65537 that length is a power of two.
struct RaderTables
{
    // `convolution` is the plan of length p - 1 that transforms the kernel.
    RaderTables(int length, const ComplexFftPlan &convolution);

    std::vector<int> gather;                  // g^q mod p, q < p - 1
    std::vector<int> scatter;                 // g^-m mod p, m < p - 1
    std::vector<std::complex<double>> kernel; // transform of b, divided by p - 1

    // The smallest primitive root modulo the prime p.
    static int primitiveRoot(int p);
};

class RaderFft : public LargePrimeFft
{
public:
    explicit RaderFft(int length);

    Method method() const override { return Method::Rader; }
    int convolutionLength() const override { return m_convolution.size(); }
    std::size_t workSize() const override
    {
        return static_cast<std::size_t>(m_length) + m_tables.kernel.size()
               + m_convolution.scratchSize();
    }

    void forward(std::complex<double> *work) const override;
    void backward(std::complex<double> *work) const override;

private:
    template <bool Forward>
    void run(std::complex<double> *work) const;

    ComplexFftPlan m_convolution; // length p - 1
    RaderTables m_tables;
};

// Rader's method on real samples: the sequence a is real, so its transform
// is a real one of length p - 1 (about half the work of a complex one), read
// straight from the samples; the back transform of the product stays complex.
class RealRaderFft
{
public:
    explicit RealRaderFft(int length);
    ~RealRaderFft();

    int size() const { return m_length; }
    // Number of complex values `scratch` must hold.
    std::size_t scratchSize() const;

    // All p coefficients X[k] = scale * sum_j x[j] * exp(-2*pi*i*j*k/p).
    void forward(const double *x, std::complex<double> *out, double scale,
                 std::complex<double> *scratch) const;

private:
    int m_length;
    ComplexFftPlan m_convolution;         // length p - 1
    std::unique_ptr<const RealFftPlan> m_real; // length p - 1
    RaderTables m_tables;
};

} // namespace detail
} // namespace Lore

#endif // LORE_RADERFFT_H
