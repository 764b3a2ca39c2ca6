#ifndef LORE_SAMPLEDSIGNAL_H
#define LORE_SAMPLEDSIGNAL_H

#include <QByteArray>
#include <QMap>
#include <QVector>

#include "samplemap.h"

#include <complex>

namespace Lore {

// A complex sequence as the transform sees it: coefficient k at index k, DC first.
using ComplexSequence = QVector<std::complex<double>>;

// A sampled real function: the pairs x -> y in `samples`, plus plot-ready copies
// of them in `keys`/`values` that may repeat whole periods to either side.
// `samples` keeps its pairs in sorted vectors, which the plot-ready copies
// share until either side changes, so a copy of a signal costs no copy of
// its samples.
//
// The period of a signal with samples x0 < ... < x(N-1) is
// (x(N-1) - x0) + spacing; block b of the cached vectors (b from -leftPeriods
// to +rightPeriods) holds the samples shifted by b periods.
class Signal
{
public:
    Signal();
    // Pairs (xs[i], ys[i]); the longer vector is cut to the shorter one.
    Signal(const QVector<double> &xs, const QVector<double> &ys);
    Signal(const Signal &other);
    Signal &operator=(const Signal &other);

    // keys/values := the samples in ascending x, no periodic copies.
    void rebuildVectors();
    // Exact extremes of the samples (the lowest/highest finite double when empty).
    void updateExtrema();
    // Sets the index-th sample (ascending x) and every periodic copy of it;
    // only widens the extremes. An index outside the samples changes nothing.
    void setValueAt(int index, double y);
    // Add one period to the right / left of keys and values.
    void extendRight();
    void extendLeft();
    // Sample-by-sample product, paired by position; empty when the counts differ.
    Signal multiply(const Signal &other) const;

    // Signal text files: one "x y" pair per line, "#" comment lines.
    // `path` is the file name in UTF-8. When `load` fails and `failedLine` is
    // given, it receives the 1-based number of the line that could not be read,
    // or 0 when the file could not be opened. A rejected file leaves the signal
    // as it was. `save` writes each number in the shortest form, at least six
    // significant digits, that reads back as the same double; it writes the
    // whole file or nothing (see writeFileAtomically), so a failed save leaves
    // an earlier file as it was, and it refuses a target that is not a
    // regular file.
    bool load(const QByteArray &path, int *failedLine = nullptr);
    bool save(const QByteArray &path) const;

    // Unitary discrete Fourier transform, 1/sqrt(N) in each direction, any N >= 1.
    // Forward: X[k] = 1/sqrt(N) * sum_n x[n] * exp(-2*pi*i*k*n/N).
    static ComplexSequence forwardTransform(const QVector<double> &x);
    // Inverse: x[n] = Re(1/sqrt(N) * sum_k X[k] * exp(+2*pi*i*k*n/N)).
    static QVector<double> inverseTransform(const ComplexSequence &coefficients);

    QVector<double> keys;
    QVector<double> values;
    double maxValue;
    double minValue;
    int leftPeriods;
    int rightPeriods;
    SampleMap samples;
    double spacing;
};

} // namespace Lore

#endif // LORE_SAMPLEDSIGNAL_H
