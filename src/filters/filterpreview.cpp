/*
 * Builds the polyline for the gain preview: one point per index from FilterGain::gain, plus extra
 * points at the jumps of the ideal filters, all sorted by x. stepPoints and orderedNewestFirst
 * depend on each other, because the sort reverses points of equal x.
 */
#include "filterpreview.h"

#include <algorithm>

namespace Lore {
namespace FilterPreview {

namespace {

constexpr double halfStep = 0.5; // step edges sit half-way between two indices

// The extra points that turn each jump of an ideal filter into a vertical
// edge, in the order they are handed to the plot.
QVector<QPointF> stepPoints(FilterKind kind, const FilterParameters &parameters)
{
    switch (kind) {
    case FilterKind::IdealLowPass: {
        const double edge = parameters.cutOff + halfStep;
        // Listed bottom first because the sort reverses the pair: for cut-off 3 the line runs (3,
        // 1), (3.5, 1), (3.5, 0), (4, 0).
        return {QPointF(edge, 0.0), QPointF(edge, 1.0)};
    }
    case FilterKind::IdealHighPass: {
        const double edge = parameters.cutOff - halfStep;
        return {QPointF(edge, 1.0), QPointF(edge, 0.0)};
    }
    case FilterKind::BandPass: {
        const double rise = parameters.lowerEdge - halfStep;
        const double fall = parameters.upperEdge + halfStep;
        return {QPointF(rise, 1.0), QPointF(rise, 0.0), QPointF(fall, 0.0), QPointF(fall, 1.0)};
    }
    default:
        return {};
    }
}

} // namespace

QVector<QPointF> orderedNewestFirst(const QVector<QPointF> &pointsInAddedOrder)
{
    QVector<int> order(pointsInAddedOrder.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const double xa = pointsInAddedOrder.at(a).x();
        const double xb = pointsInAddedOrder.at(b).x();
        if (xa != xb)
            return xa < xb;
        // Comparing positions breaks ties, so the result is fully determined although std::sort is
        // not stable.
        return a > b;
    });
    QVector<QPointF> ordered;
    ordered.reserve(order.size());
    for (int i : order)
        ordered.append(pointsInAddedOrder.at(i));
    return ordered;
}

QVector<QPointF> points(FilterKind kind, int half, const FilterParameters &parameters)
{
    // Without this check a negative half would still return the step points of an ideal filter.
    if (half < 0)
        return {};
    QVector<QPointF> added;
    for (int i = 0; i <= half; ++i)
        added.append(QPointF(i, FilterGain::gain(kind, i, parameters)));
    added += stepPoints(kind, parameters);
    return orderedNewestFirst(added);
}

} // namespace FilterPreview
} // namespace Lore
