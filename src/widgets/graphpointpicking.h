#ifndef LORE_GRAPHPOINTPICKING_H
#define LORE_GRAPHPOINTPICKING_H

#include "graphkind.h"

#include <QVector>

// Which plotted point the mouse means, and which sample that point shows.
// Key vectors are the plotted keys in ascending order; a signal graph plots
// consecutive blocks of N entries, one block per period, in sample order.

namespace Lore {

// The two points a mouse key can be nearest to: `candidate` is the first point
// whose key is >= the mouse key (or the last point when there is none) and
// `previous` the point before it (or the candidate itself at the left end).
// Both are -1 for an empty graph.
struct PointNeighbours
{
    int previous = -1;
    int candidate = -1;
};

PointNeighbours pointNeighbours(const QVector<double> &sortedKeys, double key);

// Position of the point nearest to `key`, comparing keys only; a point exactly
// halfway goes to the later one. -1 for an empty graph.
int nearestPointPosition(const QVector<double> &sortedKeys, double key);

// Position of the point a press at (key, value) grabs, or -1: one of the two
// neighbours, each only when both distances are strictly inside the
// tolerances. When both are in reach the nearer one wins, distances measured
// in units of the tolerances; a tie goes to the candidate.
int grabbedPointPosition(const QVector<double> &sortedKeys, const QVector<double> &values,
                         double key, double value, double keyTolerance, double valueTolerance);

// Position of a point with exactly this key, or -1.
int positionOfKey(const QVector<double> &sortedKeys, double key);

// Sample index (0 ... sampleCount-1) shown by the entry at `position`.
int sampleIndexAt(int position, int sampleCount);

// A quarter of the sampling step, or 0.25 when the step is 0 (plot units),
// widened to the key span of a few pixels so that the points of a dense
// signal stay within reach of the mouse.
double keyGrabTolerance(double spacing, double keySpanOfGrabPixels = 0.0);

// The key tolerance, widened to the value span of a few pixels so that points
// of a spectrum with large values stay within reach of the mouse.
double valueGrabTolerance(double spacing, double valueSpanOfGrabPixels);

// A dragged spectrum value kept in its range: >= 0 for magnitudes, within
// [-pi, pi] for phases; other kinds pass through.
double clampDraggedValue(GraphKind kind, double value);

} // namespace Lore

#endif // LORE_GRAPHPOINTPICKING_H
