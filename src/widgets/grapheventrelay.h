#ifndef LORE_GRAPHEVENTRELAY_H
#define LORE_GRAPHEVENTRELAY_H

#include <QPointF>
#include <QPointer>

class QCPLayerable;
class QCustomPlot;
class QMouseEvent;
class QWheelEvent;

namespace Lore {

// Hands the mouse and wheel events of one plot straight to the parts of another
// plot that pan and zoom (its axis rect, or the axis the event landed on), so
// the other plot follows as if the mouse had acted on it. The other plot's
// widget never sees the events: its own handlers and signals stay silent and
// nothing is echoed back to the source.
//
// QCustomPlot keeps these handlers protected; this class is the one place that
// reaches them.
class GraphEventRelay
{
public:
    // A press in `source` at the event's position, delivered to `target`.
    // The part that accepts it receives the following moves and the release.
    void press(const QCustomPlot *source, QCustomPlot *target, QMouseEvent *event);
    void move(QMouseEvent *event);
    void release(QMouseEvent *event);

    // A wheel step in `source`, delivered to the matching part of `target`.
    static void wheel(const QCustomPlot *source, QCustomPlot *target, QWheelEvent *event);

    // Delivers a press to the first axis rect of `plot` itself (the same handler
    // the plot would call for a press on its plot area).
    static void pressAxisRect(QCustomPlot *plot, QMouseEvent *event);

private:
    QPointer<QCPLayerable> receiver;
    QPointF pressPosition;
};

} // namespace Lore

#endif // LORE_GRAPHEVENTRELAY_H
