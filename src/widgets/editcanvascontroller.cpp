/*
 * Turns mouse presses, moves and releases on the plot into edits of the signal's sample map, which
 * is then copied whole into the last graph and replotted. A press snaps the mouse to a grid key
 * and draws, erases or pans; a left press also leaves a held key, which later moves rewrite until
 * a release ends the stroke. The extremes are not touched while a point is dragged: endStroke
 * brings them up to date. Drawing and erasing need both a graph and a signal, which the mouse
 * handlers check first.
 */
#include "editcanvascontroller.h"

#include "cursorline.h"
#include "editcanvasgrid.h"
#include "grapheventrelay.h"
#include "graphpoints.h"
#include "graphscale.h"
#include "sampledsignal.h"

#include <QMouseEvent>
#include <qcustomplot.h>

#include <cmath>

namespace Lore {

namespace {

constexpr double canvasMargin = 4.0;  // x units beside the drawn points
constexpr double canvasMinHalfHeight = 2.0;

} // namespace

EditCanvasController::EditCanvasController(QCustomPlot *plot, CursorLine *cursorLine,
                                           QObject *parent)
    : QObject(parent)
    , plot(plot)
    , cursorLine(cursorLine)
{
    connect(plot, &QCustomPlot::mousePress, this, &EditCanvasController::press);
    connect(plot, &QCustomPlot::mouseMove, this, &EditCanvasController::move);
    connect(plot, &QCustomPlot::mouseRelease, this, &EditCanvasController::release);
}

void EditCanvasController::show(Signal *shown)
{
    // Neither the graph nor the view changes here; plotSamples and applyScale do that.
    signal = shown;
}

void EditCanvasController::plotSamples()
{
    setGraphPoints(graph(), signal->samples.keys().toVector(), signal->samples.values().toVector());
}

void EditCanvasController::applyScale()
{
    if (signal && !signal->samples.isEmpty())
        plot->xAxis->setRange(firstKey(*signal) - canvasMargin, lastKey(*signal) + canvasMargin);
    else
        plot->xAxis->setRange(-canvasMargin, canvasMargin);
    const QCPRange values = plot->yAxis->range();
    // Both ends must lie inside the limits: -1 ... 1 grows to -2 ... 2, while -1 ... 3 stays as it
    // is.
    if (values.upper < canvasMinHalfHeight && values.lower > -canvasMinHalfHeight)
        plot->yAxis->setRange(-canvasMinHalfHeight, canvasMinHalfHeight);
}

QCPGraph *EditCanvasController::graph() const
{
    const int count = plot->graphCount();
    return count > 0 ? plot->graph(count - 1) : nullptr;
}

bool EditCanvasController::hasGraphAndSignal() const
{
    return plot->graphCount() > 0 && signal;
}

double EditCanvasController::gridKey(const QMouseEvent *event) const
{
    // Reads the signal unchecked, so call it only after hasGraphAndSignal.
    return snapToSampleGrid(mouseKey(plot, event), signal->samples, signal->spacing);
}

void EditCanvasController::refreshGraph()
{
    plotSamples();
    plot->replot();
}

void EditCanvasController::press(QMouseEvent *event)
{
    if (!hasGraphAndSignal())
        return;
    const double key = gridKey(event);
    const double value = mouseValue(plot, event);
    // A NaN key has no place in an ordered map, and an infinite one would lie endlessly many steps
    // from the other points.
    if (!std::isfinite(key) || !std::isfinite(value))
        return;

    // The whole set of held buttons is compared, so a second button pressed while another is down
    // matches no case and does nothing.
    switch (event->buttons()) {
    case Qt::LeftButton:
        drawPointAt(key, value);
        break;
    case Qt::RightButton:
        erasePointAt(key);
        break;
    case Qt::MiddleButton:
        startPan(event);
        break;
    default:
        break;
    }
}

void EditCanvasController::drawPointAt(double key, double value)
{
    if (!graph()->data()->isEmpty() && !signal->samples.isEmpty()) {
        const double first = firstKey(*signal);
        const double last = lastKey(*signal);
        const double step = gridStep(signal->spacing);
        // The refusal comes before the undo request and before any insertion, so a refused click
        // changes nothing and holds no point.
        if (joiningPointCount(first, last, key, step) > maxJoiningPoints)
            return;
        emit callForSaveEditModeState();
        // With points at 0 ... 2 and step 1, a click at 5 adds zeros at 3 and 4 before the point
        // itself. A key within 0 ... 2 adds none.
        for (double zeroKey : joiningKeys(first, last, key, step))
            signal->samples.insert(zeroKey, 0.0);
    }
    signal->samples.insert(key, value);
    refreshGraph();
    pointHeld = true;
    // Later moves change the value at this key only, so dragging sideways does not shift the
    // point.
    heldKey = key;
}

void EditCanvasController::erasePointAt(double key)
{
    if (graph()->data()->isEmpty())
        return;
    emit callForSaveEditModeState();
    // Only an end point can go without leaving a gap in the sampling grid.
    if (!signal->samples.isEmpty() && (key == lastKey(*signal) || key == firstKey(*signal)))
        signal->samples.remove(key);
    else
        signal->samples.insert(key, 0.0);
    refreshGraph();
}

void EditCanvasController::startPan(const QMouseEvent *event)
{
    // The plot pans only with the left button; it is shown a left press here
    // and keeps panning until any release switches dragging off again.
    plot->setInteraction(QCP::iRangeDrag, true);
    QMouseEvent leftPress(QEvent::MouseButtonPress, event->pos(), plot->mapToGlobal(event->pos()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    GraphEventRelay::pressAxisRect(plot, &leftPress);
}

void EditCanvasController::move(QMouseEvent *event)
{
    if (!hasGraphAndSignal())
        return;
    cursorLine->showAt(gridKey(event));
    moveHeldPoint(mouseValue(plot, event));
    // Needed even when no point is held, since the cursor line has moved.
    plot->replot();
}

void EditCanvasController::moveHeldPoint(double value)
{
    if (!pointHeld || !signal)
        return;
    signal->samples.insert(heldKey, value);
    refreshGraph();
    emit editModeNeedUpdate();
}

void EditCanvasController::release(QMouseEvent *event)
{
    endStroke(event->button());
}

void EditCanvasController::endStroke(Qt::MouseButton button)
{
    // A point drawn out of view is brought back, with every other point.
    if (pointHeld && signal && isOutside(plot->yAxis->range(), signal->samples.value(heldKey))) {
        // The extremes still date from before the drag, so they are renewed before the range is
        // fitted to the signal.
        signal->updateExtrema();
        fitValueRange(plot->yAxis, *signal);
        plot->replot();
    }
    pointHeld = false;
    plot->setInteraction(QCP::iRangeDrag, false);

    const bool drawingButton = button == Qt::LeftButton || button == Qt::RightButton;
    // A middle-button release ends a pan, which leaves the samples as they were.
    if (drawingButton && signal) {
        signal->updateExtrema();
        emit editModeNeedUpdate();
    }
}

} // namespace Lore
