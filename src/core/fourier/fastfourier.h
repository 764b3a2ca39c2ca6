#ifndef LORE_FASTFOURIER_H
#define LORE_FASTFOURIER_H

#include <QVector>

#include <complex>

namespace Lore {

// The unitary discrete Fourier transform of real samples and its inverse, for
// any length n >= 1, in O(n log n):
//   forward: X[k] = 1/sqrt(n) * sum_j x[j] * exp(-2*pi*i*j*k/n),      k = 0 ... n-1
//   inverse: x[j] = Re(1/sqrt(n) * sum_k X[k] * exp(+2*pi*i*j*k/n)),  j = 0 ... n-1
// Natural order on both sides (DC first, nothing centred). The inverse takes
// any spectrum; for one that is not conjugate-symmetric it returns the real
// part, as the formula says.
//
// The plans of the last few lengths are kept, shared by every thread, so
// repeating a length costs no set-up. An empty input gives an empty result.
QVector<std::complex<double>> fastForwardTransform(const QVector<double> &x);
QVector<double> fastInverseTransform(const QVector<std::complex<double>> &coefficients);

// The same on raw arrays of `length` values, writing into `out`.
void fastForwardTransform(const double *x, int length, std::complex<double> *out);
void fastInverseTransform(const std::complex<double> *coefficients, int length, double *out);

// The spectrum of real samples is conjugate-symmetric, X[n-k] = conj(X[k]):
// its coefficients 0 ... n/2 (n/2 rounded down) are the half spectrum and say
// everything. Working on it takes half the memory and time.
inline int halfSpectrumSize(int length)
{
    return length / 2 + 1;
}

// The forward transform's coefficients 0 ... n/2 into `half`.
void fastForwardHalfSpectrum(const double *x, int length, std::complex<double> *half);
// The inverse of the conjugate-symmetric spectrum whose half spectrum is
// `half`; the imaginary parts of X[0] and (even length) X[n/2] do not count.
// `half` serves as working space and is overwritten.
void fastInverseHalfSpectrum(std::complex<double> *half, int length, double *out);

} // namespace Lore

#endif // LORE_FASTFOURIER_H
