#ifndef LORE_EDITCANVASGRID_H
#define LORE_EDITCANVASGRID_H

#include <QMap>
#include <QVector>

#include "samplemap.h"

// The sampling grid of the edit canvas: where a click lands, and which zero
// points join a new point to the points already drawn.

namespace Lore {

// Most zero points one click may add to join a new point to the others; a click
// further away is ignored, so a canvas zoomed far out cannot freeze the program.
constexpr int maxJoiningPoints = 4096;

// x rounded to the nearest multiple of s (counted from 0); halfway goes up.
double snapToSpacing(double x, double s);

// The grid step used for a signal's spacing: its size, or 1 when it is 0 or
// not finite (so snapping and joining always advance).
double gridStep(double spacing);

// x snapped to the grid of the existing samples (first sample + k * step; the
// 0-based grid on an empty canvas). When a sample sits on that grid point, up
// to rounding of the grid arithmetic, its exact key is returned, so a click on
// an existing point reaches that point.
double snapToSampleGrid(double x, const SampleMap &samples, double spacing);

// Number of zero points, one step apart, that join a new point at `key` to
// existing points spanning first ... last; at most maxJoiningPoints + 1.
int joiningPointCount(double first, double last, double key, double step);

// The keys of those zero points, nearest to the existing points first.
QVector<double> joiningKeys(double first, double last, double key, double step);

} // namespace Lore

#endif // LORE_EDITCANVASGRID_H
