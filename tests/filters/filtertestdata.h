#ifndef LORE_TEST_FILTERTESTDATA_H
#define LORE_TEST_FILTERTESTDATA_H

#include "filtergain.h"
#include "sampledsignal.h"

#include <QMetaType>
#include <QVector>

Q_DECLARE_METATYPE(Lore::FilterKind)
Q_DECLARE_METATYPE(Lore::FilterParameters)

namespace FilterTestData {

inline Lore::FilterParameters cutOff(int omega0, int order = 0)
{
    Lore::FilterParameters parameters;
    parameters.cutOff = omega0;
    parameters.order = order;
    return parameters;
}

// The four numbers of a parameter set, for comparisons that show them all.
inline QVector<int> fieldsOf(const Lore::FilterParameters &parameters)
{
    return {parameters.cutOff, parameters.lowerEdge, parameters.upperEdge, parameters.order};
}

inline Lore::FilterParameters band(int lower, int upper)
{
    Lore::FilterParameters parameters;
    parameters.lowerEdge = lower;
    parameters.upperEdge = upper;
    return parameters;
}

inline QVector<double> indices(int count)
{
    QVector<double> keys;
    for (int k = 0; k < count; ++k)
        keys.append(k);
    return keys;
}

// Magnitudes 1 ... N at x = 0 ... N-1: every coefficient differs, so a wrong gain shows.
inline Lore::Signal rampSpectrum(int count)
{
    QVector<double> values;
    for (int k = 0; k < count; ++k)
        values.append(k + 1.0);
    return Lore::Signal(indices(count), values);
}

inline QVector<double> sampleValues(const Lore::Signal &signal)
{
    return QVector<double>::fromList(signal.samples.values());
}

} // namespace FilterTestData

#endif // LORE_TEST_FILTERTESTDATA_H
