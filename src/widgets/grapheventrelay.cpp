#include "grapheventrelay.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <qcustomplot.h>

namespace Lore {

namespace {

// Names QCPLayerable's protected event handlers through a derived class, which
// the language allows; calls through these pointers stay virtual.
struct LayerableHandlers : QCPLayerable
{
    static void press(QCPLayerable *layerable, QMouseEvent *event)
    {
        (layerable->*(&LayerableHandlers::mousePressEvent))(event, QVariant());
    }
    static void move(QCPLayerable *layerable, QMouseEvent *event, const QPointF &startPos)
    {
        (layerable->*(&LayerableHandlers::mouseMoveEvent))(event, startPos);
    }
    static void release(QCPLayerable *layerable, QMouseEvent *event, const QPointF &startPos)
    {
        (layerable->*(&LayerableHandlers::mouseReleaseEvent))(event, startPos);
    }
    static void wheel(QCPLayerable *layerable, QWheelEvent *event)
    {
        (layerable->*(&LayerableHandlers::wheelEvent))(event);
    }
};

bool isOver(const QCPAxis *axis, const QPointF &pos)
{
    return axis && axis->realVisibility() && axis->selectTest(pos, false) >= 0;
}

// The part of `target` that matches the part of `source` under `pos`: an axis
// takes the events that land on it (zooming or panning that axis alone), the
// plot area takes all others.
QCPLayerable *counterpart(const QCustomPlot *source, QCustomPlot *target, const QPointF &pos)
{
    if (isOver(source->xAxis, pos))
        return target->xAxis;
    if (isOver(source->yAxis, pos))
        return target->yAxis;
    return target->axisRect();
}

// Offers the event to `first` and, when that declines it, to the axis rect, as
// the plot itself passes an event on to the next part under the mouse.
template <typename Event, typename Handler>
QCPLayerable *deliver(QCustomPlot *target, QCPLayerable *first, Event *event, Handler handler)
{
    const auto accepts = [&](QCPLayerable *part) {
        event->accept();
        handler(part, event);
        return event->isAccepted();
    };
    QCPLayerable *const area = target->axisRect();
    if (first && first != area && accepts(first))
        return first;
    return accepts(area) ? area : nullptr;
}

// Widget mouse positions are whole pixels; pos() is the one accessor that
// Qt 5 and Qt 6 both keep without deprecation.
QPointF positionOf(const QMouseEvent *event)
{
    return event->pos();
}

QPointF positionOf(const QWheelEvent *event)
{
    return event->position();
}

} // namespace

void GraphEventRelay::press(const QCustomPlot *source, QCustomPlot *target, QMouseEvent *event)
{
    receiver = nullptr;
    if (!source || !target || !target->axisRect())
        return;
    pressPosition = positionOf(event);
    receiver = deliver(target, counterpart(source, target, pressPosition), event,
                       &LayerableHandlers::press);
}

void GraphEventRelay::move(QMouseEvent *event)
{
    if (receiver)
        LayerableHandlers::move(receiver, event, pressPosition);
}

void GraphEventRelay::release(QMouseEvent *event)
{
    if (receiver)
        LayerableHandlers::release(receiver, event, pressPosition);
    receiver = nullptr;
}

void GraphEventRelay::wheel(const QCustomPlot *source, QCustomPlot *target, QWheelEvent *event)
{
    if (!source || !target || !target->axisRect())
        return;
    deliver(target, counterpart(source, target, positionOf(event)), event,
            &LayerableHandlers::wheel);
}

void GraphEventRelay::pressAxisRect(QCustomPlot *plot, QMouseEvent *event)
{
    if (plot && plot->axisRect())
        LayerableHandlers::press(plot->axisRect(), event);
}

} // namespace Lore
