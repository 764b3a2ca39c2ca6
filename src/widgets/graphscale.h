#ifndef LORE_GRAPHSCALE_H
#define LORE_GRAPHSCALE_H

#include <qcustomplot.h>

class QMouseEvent;

// Where a signal graph's view lies: the base period, the default view, how
// far the view may go, and the coordinates the mouse points at.

namespace Lore {

class Signal;

// First and last sample key, 0 for a signal without samples.
double firstKey(const Signal &signal);
double lastKey(const Signal &signal);

// Left end of the base period when it is shown centred about 0.
double centredStart(const Signal &signal);

// The key range of the default scale: the base period with a margin of 10 %
// of its width, or a fixed margin when it has (nearly) none.
QCPRange defaultKeyRange(const Signal &signal, bool centering);

// The widest key range a view of `signal` may show: three period widths (or
// sample spacings, the larger) beyond either end of the base period.
QCPRange keyRangeLimits(const Signal &signal);

// Sets the y range that shows every value of `signal` with 10 % room, or a
// fixed margin when all values are (nearly) equal, so the range is never empty.
void fitValueRange(QCPAxis *axis, const Signal &signal);

bool isOutside(const QCPRange &range, double value);

// The plot coordinates of the mouse position of `event`.
double mouseKey(const QCustomPlot *plot, const QMouseEvent *event);
double mouseValue(const QCustomPlot *plot, const QMouseEvent *event);

} // namespace Lore

#endif // LORE_GRAPHSCALE_H
