#include "graphscale.h"

#include "sampledsignal.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

// Below this key or value span a graph gets a fixed margin instead of 10 %.
constexpr double degenerateSpan = 1e-6;
constexpr double marginFraction = 0.1;
constexpr double fixedMargin = 0.5;
constexpr double clampPeriodWidths = 3.0;  // how far beyond the base period the view may go

} // namespace

double firstKey(const Signal &signal)
{
    return signal.samples.isEmpty() ? 0.0 : signal.samples.firstKey();
}

double lastKey(const Signal &signal)
{
    return signal.samples.isEmpty() ? 0.0 : signal.samples.lastKey();
}

double centredStart(const Signal &signal)
{
    const double first = firstKey(signal);
    return first - std::floor((lastKey(signal) - first) / 2.0);
}

QCPRange defaultKeyRange(const Signal &signal, bool centering)
{
    const double first = firstKey(signal);
    const double width = lastKey(signal) - first;
    // A single sample (or all at one x) gets a fixed margin. The base period
    // decides, not the periodic copies, which would give such a signal an
    // empty range once the view has been scrolled.
    const double keyMargin = width < degenerateSpan ? fixedMargin : marginFraction * width;
    const double start = centering ? centredStart(signal) : first;
    return QCPRange(start - keyMargin, start + width + keyMargin);
}

QCPRange keyRangeLimits(const Signal &signal)
{
    const double first = firstKey(signal);
    const double last = lastKey(signal);
    const double reach = clampPeriodWidths * std::max(signal.spacing, last - first);
    return QCPRange(first - reach, last + reach);
}

void fitValueRange(QCPAxis *axis, const Signal &signal)
{
    const double span = signal.maxValue - signal.minValue;
    const double margin = span < degenerateSpan ? fixedMargin : marginFraction * span;
    axis->setRange(signal.minValue - margin, signal.maxValue + margin);
}

bool isOutside(const QCPRange &range, double value)
{
    return value > range.upper || value < range.lower;
}

double mouseKey(const QCustomPlot *plot, const QMouseEvent *event)
{
    return plot->xAxis->pixelToCoord(event->pos().x());
}

double mouseValue(const QCustomPlot *plot, const QMouseEvent *event)
{
    return plot->yAxis->pixelToCoord(event->pos().y());
}

} // namespace Lore
