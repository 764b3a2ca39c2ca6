#include "periodiccopies.h"

#include "graphscale.h"
#include "hugepagehint.h"
#include "sampledsignal.h"

#include <algorithm>
#include <utility>

namespace Lore {

namespace {

// The period of the signal's copies: one block of samples and one spacing.
double periodOf(const Signal &signal)
{
    return (lastKey(signal) - firstKey(signal)) + signal.spacing;
}

// `buffer`'s storage, emptied, when nothing else shares it; otherwise none.
QVector<double> takeEmptied(QVector<double> &buffer)
{
    QVector<double> taken = std::move(buffer);
    buffer = QVector<double>();
    if (!taken.isDetached())
        return QVector<double>();
    taken.resize(0);
    return taken;
}

// How the periodic copies of a signal grow: from oldLeft to left blocks
// before the base period and from oldRight to right blocks after it.
struct PeriodBlocks
{
    int oldLeft;
    int left;
    int oldRight;
    int right;
    double period;
};

// `target` := the blocks `current` holds, with the new blocks of `base`
// added at either end: keys shifted by whole periods, values as they are.
void fillPeriodBlocks(QVector<double> &target, const QVector<double> &current,
                      const QVector<double> &base, const PeriodBlocks &blocks, bool shiftKeys)
{
    const int size = base.size() * (1 + blocks.left + blocks.right);
    target.reserve(size);
    preferHugePages(target);
    target.resize(size);
    double *out = target.data();
    const auto addBlock = [&out, &base, &blocks, shiftKeys](int block) {
        if (shiftKeys) {
            const double shift = blocks.period * block;
            out = std::transform(base.cbegin(), base.cend(), out,
                                 [shift](double key) { return key + shift; });
        } else {
            out = std::copy(base.cbegin(), base.cend(), out);
        }
    };
    for (int block = blocks.left; block > blocks.oldLeft; --block)
        addBlock(-block);
    out = std::copy(current.cbegin(), current.cend(), out);
    for (int block = blocks.oldRight + 1; block <= blocks.right; ++block)
        addBlock(block);
}

// Counts the periodic copies to either side up from `left` and `right`,
// whose outer keys are `firstShown` and `lastShown`, until they cover `range`.
void countPeriodsToCover(const SampleMap &samples, double period, const QCPRange &range,
                         double firstShown, double lastShown, int &left, int &right)
{
    while (firstShown > range.lower) {
        ++left;
        firstShown = samples.firstKey() - period * left;
    }
    while (range.upper > lastShown) {
        ++right;
        lastShown = samples.lastKey() + period * right;
    }
}

} // namespace

bool sameStorage(const QVector<double> &a, const QVector<double> &b)
{
    return a.size() == b.size() && a.constData() == b.constData();
}

PreparedPeriodicCopies preparePeriodicCopies(const Signal &signal, const QCPRange &view,
                                             const PreparedPeriodicCopies &partnerCopies)
{
    const SampleMap &samples = signal.samples;
    const int count = samples.size();
    const double period = periodOf(signal);
    if (count == 0 || !(period > 0.0) || signal.leftPeriods != 0 || signal.rightPeriods != 0
        || signal.keys.size() != count || signal.values.size() != count)
        return {};
    const QCPRange limits = keyRangeLimits(signal);
    if (view.lower < limits.lower || view.upper > limits.upper)
        return {};
    PreparedPeriodicCopies copies;
    countPeriodsToCover(samples, period, view, signal.keys.constFirst(), signal.keys.constLast(),
                        copies.leftPeriods, copies.rightPeriods);
    if (copies.leftPeriods == 0 && copies.rightPeriods == 0)
        return {};
    copies.sampleKeys = samples.keyVector();
    copies.sampleValues = samples.valueVector();
    copies.baseKeys = signal.keys;
    copies.baseValues = signal.values;
    const PeriodBlocks blocks{0, copies.leftPeriods, 0, copies.rightPeriods, period};
    if (partnerCopies.leftPeriods == copies.leftPeriods
        && partnerCopies.rightPeriods == copies.rightPeriods
        && sameStorage(partnerCopies.sampleKeys, copies.sampleKeys)
        && sameStorage(partnerCopies.baseKeys, copies.baseKeys))
        copies.keys = partnerCopies.keys;
    else
        fillPeriodBlocks(copies.keys, signal.keys, samples.keyVector(), blocks, true);
    fillPeriodBlocks(copies.values, signal.values, samples.valueVector(), blocks, false);
    return copies;
}

bool PeriodicCopies::extendToCover(Signal &signal, const QCPRange &range,
                                   const Signal *partner)
{
    const double period = periodOf(signal);
    // Copies one period apart only advance when the period is positive.
    if (!(period > 0.0) || signal.keys.isEmpty())
        return false;
    const SampleMap &samples = signal.samples;
    const int count = samples.size();
    const int oldLeft = signal.leftPeriods;
    const int oldRight = signal.rightPeriods;
    const bool consistent = signal.keys.size() == count * (1 + oldLeft + oldRight)
                            && signal.values.size() == signal.keys.size();
    int left = oldLeft;
    int right = oldRight;
    countPeriodsToCover(samples, period, range, signal.keys.constFirst(), signal.keys.constLast(),
                        left, right);
    if (left == oldLeft && right == oldRight)
        return false;
    if (consistent && takeOfferedCopies(signal, left, right))
        return true;
    if (!consistent) {
        // A cache out of step with its samples grows as the signal grows it.
        for (int block = oldLeft; block < left; ++block)
            signal.extendLeft();
        for (int block = oldRight; block < right; ++block)
            signal.extendRight();
        return true;
    }

    const int size = count * (1 + left + right);
    // The partner graph may show these very samples (the filtered signal
    // right after a load is the loaded one) or samples at the same keys
    // (magnitude and phase): copies it holds over the same periods are these
    // copies, shared rather than built again.
    const bool sameBlocks = partner && partner != &signal && partner->leftPeriods == left
                            && partner->rightPeriods == right
                            && partner->spacing == signal.spacing
                            && partner->keys.size() == size && partner->values.size() == size;
    const bool shareKeys =
        sameBlocks && sameStorage(partner->samples.keyVector(), samples.keyVector());
    const bool shareValues =
        shareKeys && sameStorage(partner->samples.valueVector(), samples.valueVector());

    // A buffer still shared (with the signal it was given to last time) is
    // let go of rather than copied; one of its own is emptied and refilled.
    const PeriodBlocks blocks{oldLeft, left, oldRight, right, period};
    const auto grow = [&blocks](QVector<double> &cached, QVector<double> &spare,
                                const QVector<double> &base, bool shiftKeys) {
        QVector<double> grown = takeEmptied(spare);
        fillPeriodBlocks(grown, cached, base, blocks, shiftKeys);
        cached = grown;
        spare = std::move(grown);
    };
    if (shareKeys)
        signal.keys = partner->keys;
    else
        grow(signal.keys, spareKeys, samples.keyVector(), true);
    if (shareValues)
        signal.values = partner->values;
    else
        grow(signal.values, spareValues, samples.valueVector(), false);
    signal.leftPeriods = left;
    signal.rightPeriods = right;
    return true;
}

// Takes the offered copies when they were built from `signal` as it is now,
// for these periods: the very vectors extendToCover would build.
bool PeriodicCopies::takeOfferedCopies(Signal &signal, int left, int right)
{
    const PreparedPeriodicCopies &copies = offered;
    if (signal.leftPeriods != 0 || signal.rightPeriods != 0 || copies.leftPeriods != left
        || copies.rightPeriods != right || !sameStorage(copies.baseKeys, signal.keys)
        || !sameStorage(copies.baseValues, signal.values)
        || !sameStorage(copies.sampleKeys, signal.samples.keyVector())
        || !sameStorage(copies.sampleValues, signal.samples.valueVector()))
        return false;
    signal.keys = copies.keys;
    signal.values = copies.values;
    signal.leftPeriods = left;
    signal.rightPeriods = right;
    // As after an extension: the next one writes over these once the signal
    // has let go of them.
    spareKeys = signal.keys;
    spareValues = signal.values;
    // Held on to, the offer would be one more sharer of the values a drag
    // writes into.
    offered = PreparedPeriodicCopies();
    return true;
}

void PeriodicCopies::offer(const PreparedPeriodicCopies &copies)
{
    offered = copies;
}

void PeriodicCopies::letGoOf(const Signal &signal)
{
    if (sameStorage(spareKeys, signal.keys))
        spareKeys = QVector<double>();
    if (sameStorage(spareValues, signal.values))
        spareValues = QVector<double>();
    if (sameStorage(offered.keys, signal.keys) || sameStorage(offered.values, signal.values))
        offered = PreparedPeriodicCopies();
}

} // namespace Lore
