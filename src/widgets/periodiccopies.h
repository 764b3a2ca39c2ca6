#ifndef LORE_PERIODICCOPIES_H
#define LORE_PERIODICCOPIES_H

#include <QVector>
#include <qcustomplot.h>

namespace Lore {

class Signal;

// The periodic copies a graph builds for a signal it shows at its default
// scale, worked out ahead on any thread
// (DisplaySignalWidget::copiesPreparer) and offered to the graph before the
// signal is shown (DisplaySignalWidget::offerPeriodicCopies). Empty when
// there was nothing to work out.
struct PreparedPeriodicCopies
{
    // What they were built from: the signal's samples and its cached vectors
    // without periodic copies.
    QVector<double> sampleKeys;
    QVector<double> sampleValues;
    QVector<double> baseKeys;
    QVector<double> baseValues;
    // The cached vectors with leftPeriods and rightPeriods copies.
    int leftPeriods = 0;
    int rightPeriods = 0;
    QVector<double> keys;
    QVector<double> values;

    bool isEmpty() const { return keys.isEmpty(); }
};

// True when both vectors are one and the same storage (shared copies).
bool sameStorage(const QVector<double> &a, const QVector<double> &b);

// The copies a graph builds for `signal` (its cached vectors without
// copies) when it shows `view`, as PeriodicCopies::extendToCover builds
// them; keys are taken from `partnerCopies` when they are the same. Empty when the signal already has copies or none that
// advance (a period of 0), when `view` needs none, or when it lies beyond
// keyRangeLimits, which would move it first. Reads nothing but its
// arguments, so it runs on any thread.
PreparedPeriodicCopies preparePeriodicCopies(const Signal &signal, const QCPRange &view,
                                             const PreparedPeriodicCopies &partnerCopies);

// The periodic copies of the signal one graph shows: Signal::extendLeft and
// Signal::extendRight's periods, added in one pass as the view widens, into
// buffers kept from the last time so a long signal costs no fresh memory per
// step; copies prepared ahead are taken instead when they are the very ones.
class PeriodicCopies
{
public:
    // Adds periods to either side of `signal`'s cached vectors until they
    // cover `range`. The copies `partner` holds over the same periods,
    // of samples at the same keys (or the very samples), are shared rather
    // than built again. True when the cached vectors changed.
    bool extendToCover(Signal &signal, const QCPRange &range, const Signal *partner);

    // The next extension takes these copies when they were built from the
    // very signal it extends, for the very periods it needs, which ends the
    // offer; an empty offer withdraws the last one.
    void offer(const PreparedPeriodicCopies &copies);
    // Drops whatever this holds of `signal`'s cached vectors (the buffers
    // kept for the next extension, an offer of them), so that writing into
    // them copies nothing.
    void letGoOf(const Signal &signal);

private:
    bool takeOfferedCopies(Signal &signal, int left, int right);

    // The vectors of the last extension, written over by the next one once
    // the signal has let go of them.
    QVector<double> spareKeys;
    QVector<double> spareValues;
    PreparedPeriodicCopies offered;
};

} // namespace Lore

#endif // LORE_PERIODICCOPIES_H
