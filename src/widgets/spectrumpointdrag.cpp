#include "spectrumpointdrag.h"

#include "cursorline.h"
#include "graphpointpicking.h"
#include "graphpoints.h"
#include "graphscale.h"
#include "sampledsignal.h"

#include <QMouseEvent>
#include <qcustomplot.h>

#include <algorithm>
#include <iterator>

namespace Lore {

namespace {

constexpr int grabPixels = 8;  // px, least reach of a press around a point, in x and in y

} // namespace

SpectrumPointDrag::SpectrumPointDrag(GraphKind kind, QCustomPlot *plot, CursorLine *cursorLine,
                                     QObject *parent)
    : QObject(parent)
    , kind(kind)
    , plot(plot)
    , cursorLine(cursorLine)
{
}

void SpectrumPointDrag::show(Signal *shown)
{
    signal = shown;
}

QCPGraph *SpectrumPointDrag::graph() const
{
    return plot->graph(plot->graphCount() - 1);
}

// --- press: grab the point within reach ----------------------------------------

void SpectrumPointDrag::press(QMouseEvent *event)
{
    // Only the left button on a spectrum drags; a right press opens the
    // context menu, which takes the release, so a grab by it would never end.
    if (plot->graphCount() == 0 || !signal || !isSpectrum(kind)
        || event->button() != Qt::LeftButton)
        return;
    const QVector<double> keys = plottedKeys(graph(), *signal);
    const int position = pointInReach(event, keys);
    if (position < 0)
        return;

    grabbedKey = keys[position];
    pointGrabbed = true;
    grabbedPointChanged = false;  // callForSaveState comes with the first change
    plot->setInteraction(QCP::iRangeDrag, false);
}

// The position of the point a press grabs, or -1: in reach are points within
// a quarter sample spacing, widened to eight pixels, in x and in y.
int SpectrumPointDrag::pointInReach(const QMouseEvent *event, const QVector<double> &keys) const
{
    const double keySpan = plot->xAxis->pixelToCoord(grabPixels) - plot->xAxis->pixelToCoord(0);
    const double valueSpan = plot->yAxis->pixelToCoord(0) - plot->yAxis->pixelToCoord(grabPixels);
    return grabbedPointPosition(keys, plottedValues(graph(), *signal), mouseKey(plot, event),
                                mouseValue(plot, event),
                                keyGrabTolerance(signal->spacing, keySpan),
                                valueGrabTolerance(signal->spacing, valueSpan));
}

// --- move: hover, or drag the grabbed point --------------------------------------

void SpectrumPointDrag::move(QMouseEvent *event)
{
    if (plot->graphCount() == 0 || !signal || signal->samples.isEmpty())
        return;
    if (pointGrabbed)
        dragGrabbedPoint(clampDraggedValue(kind, mouseValue(plot, event)));
    else
        hoverNearestPoint(mouseKey(plot, event));
}

void SpectrumPointDrag::hoverNearestPoint(double key)
{
    const QVector<double> keys = plottedKeys(graph(), *signal);
    const int position = nearestPointPosition(keys, key);
    if (position < 0)
        return;
    const double pointKey = keys[position];
    const double pointValue = plottedValueAt(graph(), position);
    const int index = sampleIndexAt(position, signal->samples.size());

    cursorLine->showAt(pointKey);
    emit needFrequencyUpdate(index, pointValue);
    emit displayValueStatusBar(pointKey, index);
    plot->replot();
}

void SpectrumPointDrag::dragGrabbedPoint(double value)
{
    const int position = positionOfKey(plottedKeys(graph(), *signal), grabbedKey);
    if (position < 0)
        return;
    const int index = sampleIndexAt(position, signal->samples.size());
    const QVector<QPair<int, double>> newValues = valuesWithMirror(index, value);
    const auto changesSample = [this](const QPair<int, double> &sample) {
        return std::next(signal->samples.cbegin(), sample.first).value() != sample.second;
    };
    const bool changes = std::any_of(newValues.cbegin(), newValues.cend(), changesSample);
    if (changes) {
        // The undo copy is taken once per grab, before its first real change.
        if (!grabbedPointChanged) {
            grabbedPointChanged = true;
            emit callForSaveState();
        }
        for (const auto &sample : newValues)
            signal->setValueAt(sample.first, sample.second);
        refreshPlottedValues(graph(), *signal, newValues);
        plot->replot();
    }
    // The read-out shows the point as it is drawn now.
    emit displayValueStatusBar(grabbedKey, index);
    if (changes)
        emit needUpdateFiltered();
}

// Sample `index` at `value` with its mirrored coefficient N - i, which keeps
// the synthesised signal real: the same magnitude, the opposite phase.
QVector<QPair<int, double>> SpectrumPointDrag::valuesWithMirror(int index, double value) const
{
    const int mirrored = signal->samples.size() - index;
    QVector<QPair<int, double>> newValues{{index, value}};
    if (index != 0) {
        if (kind == GraphKind::Magnitude)
            newValues.append({mirrored, value});
        else if (kind == GraphKind::Phase && mirrored != index)
            newValues.append({mirrored, -value});
    }
    return newValues;
}

// --- release: let go, and bring a value dragged out of view back ----------------

void SpectrumPointDrag::release(QMouseEvent *event)
{
    if (!pointGrabbed)
        return;
    if (signal && isOutside(plot->yAxis->range(), mouseValue(plot, event))) {
        fitValueRange(plot->yAxis, *signal);
        plot->replot();
    }
    pointGrabbed = false;
    // Panning was switched off by the grab; an inactive graph keeps it off.
    plot->setInteraction(QCP::iRangeDrag, true);
}

} // namespace Lore
