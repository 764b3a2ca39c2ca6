#ifndef LORE_TEST_HARMONICFIT_H
#define LORE_TEST_HARMONICFIT_H

#include <QVector>

#include <algorithm>
#include <cmath>
#include <utility>

// What a least-squares fit of a constant and the harmonics k * f,
// k = 1 ... K, finds in a stretch of sound.
struct HarmonicFit
{
    double offset = 0.0;
    QVector<double> amplitudes; // [k - 1]: the amplitude of harmonic k
    double rms = 0.0;           // of the samples
    double residualRms = 0.0;   // of what the fit leaves

    double amplitude(int harmonic) const { return amplitudes.value(harmonic - 1); }
};

namespace LoreTest {

// Solves `matrix` * x = `right` (n x n, row by row) by elimination with partial pivoting.
inline QVector<long double> solveLinear(QVector<long double> matrix, QVector<long double> right)
{
    const int n = right.size();
    for (int column = 0; column < n; ++column) {
        int pivot = column;
        for (int row = column + 1; row < n; ++row) {
            if (std::fabs(matrix[row * n + column]) > std::fabs(matrix[pivot * n + column]))
                pivot = row;
        }
        for (int c = 0; c < n; ++c)
            std::swap(matrix[column * n + c], matrix[pivot * n + c]);
        std::swap(right[column], right[pivot]);
        for (int row = column + 1; row < n; ++row) {
            const long double factor = matrix[row * n + column] / matrix[column * n + column];
            for (int c = column; c < n; ++c)
                matrix[row * n + c] -= factor * matrix[column * n + c];
            right[row] -= factor * right[column];
        }
    }
    QVector<long double> x(n);
    for (int row = n - 1; row >= 0; --row) {
        long double sum = right[row];
        for (int c = row + 1; c < n; ++c)
            sum -= matrix[row * n + c] * x[c];
        x[row] = sum / matrix[row * n + row];
    }
    return x;
}

// The constant, then cos and sin of each harmonic, at frame `frame`.
inline QVector<long double> harmonicBasis(int frame, double fundamental, int sampleRate,
                                          int harmonics)
{
    const long double twoPi = 6.283185307179586476925286766559L;
    long double turns = static_cast<long double>(frame) * fundamental / sampleRate;
    turns -= std::floor(turns);
    QVector<long double> basis(2 * harmonics + 1);
    basis[0] = 1.0L;
    for (int k = 1; k <= harmonics; ++k) {
        basis[2 * k - 1] = std::cos(twoPi * k * turns);
        basis[2 * k] = std::sin(twoPi * k * turns);
    }
    return basis;
}

} // namespace LoreTest

// The least-squares fit of a constant and `harmonics` harmonics of
// `fundamental` (Hz) to `count` samples at `sampleRate` frames per second.
template <typename Sample>
HarmonicFit fitHarmonics(const Sample *samples, int count, double fundamental, int sampleRate,
                         int harmonics)
{
    const int n = 2 * harmonics + 1;
    QVector<long double> normal(n * n, 0.0L);
    QVector<long double> right(n, 0.0L);
    for (int i = 0; i < count; ++i) {
        const QVector<long double> basis =
            LoreTest::harmonicBasis(i, fundamental, sampleRate, harmonics);
        for (int r = 0; r < n; ++r) {
            right[r] += basis[r] * samples[i];
            for (int c = 0; c < n; ++c)
                normal[r * n + c] += basis[r] * basis[c];
        }
    }
    const QVector<long double> x = LoreTest::solveLinear(normal, right);

    HarmonicFit fit;
    fit.offset = static_cast<double>(x[0]);
    for (int k = 1; k <= harmonics; ++k)
        fit.amplitudes.append(static_cast<double>(std::hypot(x[2 * k - 1], x[2 * k])));
    long double squares = 0.0L;
    long double residualSquares = 0.0L;
    for (int i = 0; i < count; ++i) {
        const QVector<long double> basis =
            LoreTest::harmonicBasis(i, fundamental, sampleRate, harmonics);
        long double model = 0.0L;
        for (int r = 0; r < n; ++r)
            model += x[r] * basis[r];
        squares += static_cast<long double>(samples[i]) * samples[i];
        residualSquares += (samples[i] - model) * (samples[i] - model);
    }
    fit.rms = count > 0 ? static_cast<double>(std::sqrt(squares / count)) : 0.0;
    fit.residualRms = count > 0 ? static_cast<double>(std::sqrt(residualSquares / count)) : 0.0;
    return fit;
}

#endif // LORE_TEST_HARMONICFIT_H
