#ifndef LORE_FILTERPREVIEW_H
#define LORE_FILTERPREVIEW_H

#include "filtergain.h"

#include <QPointF>
#include <QVector>

namespace Lore {

// The points of the filter dialog's gain preview, in the order the line
// runs through them. The preview shows only the lower half, i = 0 ... half.
namespace FilterPreview {

// Points (i, g(i)) for i = 0 ... half, then, for the three ideal filters,
// step points at half-integer x so that every jump is drawn as a vertical
// edge between two indices. Points with equal x come newest first, the
// order in which the plot is handed them. Empty when half < 0.
QVector<QPointF> points(FilterKind kind, int half, const FilterParameters &parameters);

// Sorts points by x; among equal x, a later point goes before earlier ones.
QVector<QPointF> orderedNewestFirst(const QVector<QPointF> &pointsInAddedOrder);

} // namespace FilterPreview

} // namespace Lore

#endif // LORE_FILTERPREVIEW_H
