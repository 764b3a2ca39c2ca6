/*
 * Sorts points into pixel columns in constant work per point, so that what is drawn is bounded by
 * the width rather than by the number of points. Each added point updates its column's extremes,
 * count and end points, and is then remembered as the previous one, which the next point's join
 * starts from. The results are read once the points are in.
 */
#include "columnenvelope.h"

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

constexpr double rowLimit = 1e7; // device pixels; farther rows are clipped all the same

// Floors instead of truncating, so -0.5 falls in row -1 and not in row 0.
int rowOf(double deviceY)
{
    return static_cast<int>(std::floor(std::clamp(deviceY, -rowLimit, rowLimit)));
}

} // namespace

ColumnEnvelope::ColumnEnvelope(int firstColumn, int columnCount, bool joined)
    : firstColumn(firstColumn)
    , joined(joined)
    , columns(std::max(0, columnCount))
{
}

void ColumnEnvelope::reach(Column &column, double deviceY) const
{
    column.top = std::min(column.top, deviceY);
    column.bottom = std::max(column.bottom, deviceY);
}

void ColumnEnvelope::add(const QPointF &devicePoint, const QPointF &point)
{
    const double columnX = std::floor(devicePoint.x());
    // Far outside, the column number would not fit an int; such a point only ends a join.
    const int column = std::abs(columnX) < 1e9 ? static_cast<int>(columnX) : firstColumn - 2;
    const int index = column - firstColumn;
    if (index >= 0 && index < columns.size()) {
        Column &target = columns[index];
        // The first point sets both ends, as the initial 0.0 would stretch the span to row 0.
        if (target.count++ == 0) {
            target.top = target.bottom = devicePoint.y();
            target.first = point;
        } else {
            reach(target, devicePoint.y());
        }
        target.last = point;
        // Only the later column covers the join: from y 10 in column 4 to y 50 in column 5, column
        // 5 spans 10 to 50.
        if (joined && hasPrevious && previousColumn == column - 1)
            reach(target, previousDeviceY);
    }
    // A join within a column or into the next is covered by their spans.
    if (joined && hasPrevious && std::abs(column - previousColumn) > 1)
        joins.append(QLineF(previousPoint, point));
    // Points outside the columns are remembered too, so joins entering from there are kept.
    hasPrevious = true;
    previousColumn = column;
    previousDeviceY = devicePoint.y();
    previousPoint = point;
}

QVector<QRect> ColumnEnvelope::spans() const
{
    QVector<QRect> result;
    result.reserve(columns.size());
    for (int index = 0; index < columns.size(); ++index) {
        const Column &column = columns[index];
        if (column.count == 0)
            continue;
        const int top = rowOf(column.top);
        const int bottom = rowOf(column.bottom);
        // Both end rows count: 10.2 to 12.7 gives rows 10 to 12, height 3.
        result.append(QRect(firstColumn + index, top, 1, bottom - top + 1));
    }
    return result;
}

QVector<QPointF> ColumnEnvelope::lonePoints() const
{
    QVector<QPointF> result;
    for (const Column &column : columns) {
        if (column.count == 1) {
            result.append(column.first);
        } else if (column.count == 2) {
            result.append(column.first);
            result.append(column.last);
        }
    }
    return result;
}

} // namespace Lore
