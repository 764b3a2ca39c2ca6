#ifndef LORE_PLOTTEDVECTORS_H
#define LORE_PLOTTEDVECTORS_H

#include <QVector>
#include <qcustomplot.h>

namespace Lore {

// The key and value vectors a graph plots where they live (a signal's cached
// vectors) instead of points of its own: a long signal then costs its graph
// no memory, and a value written into the vectors is plotted at the next
// replot. The vectors must outlive the binding.
class PlottedVectors
{
public:
    void bind(const QVector<double> *keys, const QVector<double> *values);
    void release();
    bool isBound() const { return keys != nullptr; }

    const QVector<double> *boundKeys() const { return keys; }
    const QVector<double> *boundValues() const { return values; }
    // Points, as many as the shorter vector holds.
    int size() const;
    // Whether the keys ascend, which the search for a range needs (periods
    // that overlap do not); checked again whenever the keys' storage changed.
    bool ascending() const;
    // Positions [begin, end) of the points within `range` and of one
    // neighbour to either side, as QCPDataContainer::findBegin and findEnd
    // find them. Keys must ascend.
    std::pair<int, int> visiblePositions(const QCPRange &range) const;
    // `points` := the points at positions [begin, end).
    void copyPoints(QCPGraphDataContainer &points, int begin, int end) const;
    // `points` := the points within both ranges, in key order.
    void copyPointsWithin(QCPGraphDataContainer &points, const QCPRange &keyRange,
                          const QCPRange &valueRange) const;

private:
    const QVector<double> *keys = nullptr;
    const QVector<double> *values = nullptr;
    // The keys as last checked for ascending.
    mutable const double *checkedKeys = nullptr;
    mutable int checkedSize = -1;
    mutable bool keysAscend = false;
};

} // namespace Lore

#endif // LORE_PLOTTEDVECTORS_H
