/*
 * Reads points straight from two vectors held only as pointers between bind() and release().
 * visiblePositions() searches the keys by bisection, and copyPoints() copies a span of positions
 * such as it returns; both need bound vectors, while size() and ascending() also answer without
 * them.
 */
#include "plottedvectors.h"

#include <algorithm>

namespace Lore {

void PlottedVectors::bind(const QVector<double> *boundKeys, const QVector<double> *boundValues)
{
    keys = boundKeys;
    values = boundValues;
    // The same storage may hold other keys now: they are checked afresh.
    checkedKeys = nullptr;
    checkedSize = -1;
}

void PlottedVectors::release()
{
    bind(nullptr, nullptr);
}

int PlottedVectors::size() const
{
    return isBound() ? std::min(keys->size(), values->size()) : 0;
}

bool PlottedVectors::ascending() const
{
    if (!isBound())
        return false;
    // Checking reads through the keys, so the answer is kept for this storage and size; keys
    // rewritten in place need a new bind() to be checked again.
    if (checkedKeys != keys->constData() || checkedSize != keys->size()) {
        checkedKeys = keys->constData();
        checkedSize = keys->size();
        keysAscend = std::is_sorted(keys->cbegin(), keys->cend());
    }
    return keysAscend;
}

std::pair<int, int> PlottedVectors::visiblePositions(const QCPRange &range) const
{
    const int count = size();
    const double *first = keys->constData();
    int begin = int(std::lower_bound(first, first + count, range.lower) - first);
    int end = int(std::upper_bound(first, first + count, range.upper) - first);
    // With keys 0, 1, 2, 3 and a range of 1.5 to 2.5 the searches give 2 and 3, widened here to
    // [1, 4).
    if (begin > 0)
        --begin;
    if (end < count)
        ++end;
    return {begin, std::max(begin, end)};
}

void PlottedVectors::copyPoints(QCPGraphDataContainer &points, int begin, int end) const
{
    QVector<QCPGraphData> window;
    window.reserve(end - begin);
    for (int i = begin; i < end; ++i)
        window.append(QCPGraphData((*keys)[i], (*values)[i]));
    // Ascending keys spare the container its own sort.
    points.set(window, ascending());
}

void PlottedVectors::copyPointsWithin(QCPGraphDataContainer &points, const QCPRange &keyRange,
                                      const QCPRange &valueRange) const
{
    QVector<QCPGraphData> within;
    const int count = size();
    for (int i = 0; i < count; ++i) {
        if (keyRange.contains((*keys)[i]) && valueRange.contains((*values)[i]))
            within.append(QCPGraphData((*keys)[i], (*values)[i]));
    }
    points.set(within, ascending());
}

} // namespace Lore
