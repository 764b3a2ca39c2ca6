#ifndef LORE_TEST_GRAPHMOUSE_H
#define LORE_TEST_GRAPHMOUSE_H

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>
#include <qcustomplot.h>

// Mouse actions on a plot at pixel positions computed from its axes. The
// widgets under test are never shown, so moves and wheel steps are sent as
// events straight to the plot (QTest::mouseMove only moves the cursor of a
// shown window in Qt 5). After each action the posted events run, as the
// event loop would run them between two real mouse events (the plots lay
// themselves out again in queued replots).
namespace GraphMouse {

inline void runPostedEvents()
{
    QCoreApplication::processEvents();
}

inline QPoint pixelAt(const QCustomPlot *plot, double key, double value)
{
    return QPoint(qRound(plot->xAxis->coordToPixel(key)), qRound(plot->yAxis->coordToPixel(value)));
}

inline double keyAt(const QCustomPlot *plot, QPoint pixel)
{
    return plot->xAxis->pixelToCoord(pixel.x());
}

inline double valueAt(const QCustomPlot *plot, QPoint pixel)
{
    return plot->yAxis->pixelToCoord(pixel.y());
}

inline void press(QWidget *plot, QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(plot, button, Qt::NoModifier, pixel);
    runPostedEvents();
}

inline void release(QWidget *plot, QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(plot, button, Qt::NoModifier, pixel);
    runPostedEvents();
}

inline void move(QWidget *plot, QPoint pixel, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent event(QEvent::MouseMove, pixel, plot->mapToGlobal(pixel), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(plot, &event);
    runPostedEvents();
}

inline void drag(QWidget *plot, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    press(plot, from, button);
    move(plot, (from + to) / 2, button);
    move(plot, to, button);
    release(plot, to, button);
}

// Positive steps zoom in, negative steps zoom out (one step is 120 eighths of a degree).
inline void turnWheel(QWidget *plot, QPoint pixel, int steps)
{
    QWheelEvent event(QPointF(pixel), QPointF(plot->mapToGlobal(pixel)), QPoint(),
                      QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(plot, &event);
    runPostedEvents();
}

inline QPoint plotCentre(const QCustomPlot *plot)
{
    return plot->axisRect()->rect().center();
}

} // namespace GraphMouse

#endif // LORE_TEST_GRAPHMOUSE_H
