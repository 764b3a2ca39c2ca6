#include "sampledsignal.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace Lore {

namespace {

constexpr double lowestDouble = std::numeric_limits<double>::lowest();
constexpr double highestDouble = std::numeric_limits<double>::max();

void widen(double y, double &minValue, double &maxValue)
{
    if (y > maxValue)
        maxValue = y;
    if (y < minValue)
        minValue = y;
}

// Length of one period: the span of the samples plus one sampling step.
double periodOf(const SampleMap &samples, double spacing)
{
    if (samples.isEmpty())
        return spacing;
    return (samples.lastKey() - samples.firstKey()) + spacing;
}

} // namespace

Signal::Signal()
    : maxValue(0.0)
    , minValue(0.0)
    , leftPeriods(0)
    , rightPeriods(0)
    , spacing(1.0)
{
}

Signal::Signal(const QVector<double> &xs, const QVector<double> &ys)
    : Signal()
{
    const int n = std::min(xs.size(), ys.size());
    if (n == 0) {
        minValue = -1.0;
        maxValue = 1.0;
    } else {
        minValue = maxValue = ys[0];
        // Taken from the given order, not from the sorted keys.
        if (n > 1)
            spacing = xs[1] - xs[0];
        for (int i = 1; i < n; ++i)
            widen(ys[i], minValue, maxValue);
        samples.assignPairs(xs, ys, n);
    }
    rebuildVectors();
}

Signal::Signal(const Signal &other)
    : keys(other.keys)
    , values(other.values)
    , maxValue(other.maxValue)
    , minValue(other.minValue)
    , leftPeriods(other.leftPeriods)
    , rightPeriods(other.rightPeriods)
    , samples(other.samples)
    , spacing(other.spacing)
{
    if (keys.isEmpty() || values.isEmpty())
        rebuildVectors();
}

Signal &Signal::operator=(const Signal &other)
{
    keys = other.keys;
    values = other.values;
    maxValue = other.maxValue;
    minValue = other.minValue;
    leftPeriods = other.leftPeriods;
    rightPeriods = other.rightPeriods;
    samples = other.samples;
    spacing = other.spacing;
    if (keys.isEmpty() || values.isEmpty())
        rebuildVectors();
    return *this;
}

void Signal::rebuildVectors()
{
    leftPeriods = 0;
    rightPeriods = 0;
    // Shared with the samples until one side changes.
    keys = samples.keyVector();
    values = samples.valueVector();
}

void Signal::updateExtrema()
{
    maxValue = lowestDouble;
    minValue = highestDouble;
    for (double y : samples)
        widen(y, minValue, maxValue);
}

void Signal::setValueAt(int index, double y)
{
    const int count = samples.size();
    if (index < 0 || index >= count)
        return;

    samples.valueData()[index] = y;

    // Every periodic copy of the sample, leftmost first; a cache that is out of
    // date with the samples may be shorter, so stay inside it. Counted in 64
    // bits: the copies the period counts claim may lie beyond an int.
    const qint64 copies = qint64(leftPeriods) + rightPeriods + 1;
    const qint64 cached = values.size();
    detachOntoHugePages(values);
    qint64 position = index;
    for (qint64 k = 0; k < copies && position < cached; ++k, position += count)
        values[static_cast<int>(position)] = y;
    widen(y, minValue, maxValue);
}

void Signal::extendRight()
{
    if (samples.isEmpty())
        return;
    const double shift = periodOf(samples, spacing) * (rightPeriods + 1);
    const QVector<double> &sampleKeys = samples.keyVector();
    const QVector<double> &sampleValues = samples.valueVector();
    const int count = sampleKeys.size();
    const int oldSize = keys.size();
    // One allocation for the grown vectors, then a plain copy of the block.
    keys.reserve(oldSize + count);
    values.reserve(values.size() + count);
    keys.resize(oldSize + count);
    double *keyBlock = keys.data() + oldSize;
    for (int i = 0; i < count; ++i)
        keyBlock[i] = sampleKeys[i] + shift;
    values += sampleValues;
    ++rightPeriods;
}

void Signal::extendLeft()
{
    if (samples.isEmpty())
        return;
    const double shift = periodOf(samples, spacing) * (leftPeriods + 1);
    const QVector<double> &sampleKeys = samples.keyVector();
    const QVector<double> &sampleValues = samples.valueVector();
    const int count = sampleKeys.size();
    // The new block first, then the old vectors, each written once.
    QVector<double> grownKeys(count + keys.size());
    double *keyBlock = grownKeys.data();
    for (int i = 0; i < count; ++i)
        keyBlock[i] = sampleKeys[i] - shift;
    std::copy(keys.cbegin(), keys.cend(), keyBlock + count);
    QVector<double> grownValues;
    grownValues.reserve(count + values.size());
    grownValues += sampleValues;
    grownValues += values;
    keys = grownKeys;
    values = grownValues;
    ++leftPeriods;
}

Signal Signal::multiply(const Signal &other) const
{
    Signal product;
    product.spacing = spacing;
    if (other.samples.size() != samples.size())
        return product;

    product.maxValue = lowestDouble;
    product.minValue = highestDouble;
    product.samples.reserve(samples.size());
    // Paired by position; the x values of `other` are not compared.
    auto theirs = other.samples.cbegin();
    for (auto mine = samples.cbegin(); mine != samples.cend(); ++mine, ++theirs) {
        const double y = mine.value() * theirs.value();
        product.samples.insert(mine.key(), y);
        widen(y, product.minValue, product.maxValue);
    }
    product.rebuildVectors();
    for (int i = 0; i < leftPeriods; ++i)
        product.extendLeft();
    for (int i = 0; i < rightPeriods; ++i)
        product.extendRight();
    return product;
}

} // namespace Lore
