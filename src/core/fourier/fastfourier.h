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

} // namespace Lore

#endif // LORE_FASTFOURIER_H
