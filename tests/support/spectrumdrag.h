#ifndef LORE_TEST_SPECTRUMDRAG_H
#define LORE_TEST_SPECTRUMDRAG_H

#include "sampledsignal.h"

#include <QVector>

namespace LoreTest {

// The y values of a signal's samples in ascending x.
inline QVector<double> valuesOf(const Lore::Signal &signal)
{
    QVector<double> values;
    values.reserve(signal.samples.size());
    for (double y : signal.samples)
        values.append(y);
    return values;
}

// The spectrum graphs' drag rule: the mirrored point N - i follows (with the
// opposite sign in the phase).
inline void setMirrored(QVector<double> &values, int index, double value, bool negateMirror)
{
    values[index] = value;
    const int mirror = values.size() - index;
    if (index != 0 && mirror != index)
        values[mirror] = negateMirror ? -value : value;
}

// The same rule applied in place to a shown Signal, as the graph widget does.
inline void setMirrored(Lore::Signal &signal, int index, double value, bool negateMirror)
{
    signal.setValueAt(index, value);
    const int mirror = signal.samples.size() - index;
    if (index != 0 && mirror != index)
        signal.setValueAt(mirror, negateMirror ? -value : value);
}

} // namespace LoreTest

#endif // LORE_TEST_SPECTRUMDRAG_H
