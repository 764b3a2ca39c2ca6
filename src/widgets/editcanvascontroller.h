#ifndef LORE_EDITCANVASCONTROLLER_H
#define LORE_EDITCANVASCONTROLLER_H

#include <QObject>

class QCPGraph;
class QCustomPlot;
class QMouseEvent;

namespace Lore {

class CursorLine;
class Signal;

// The mouse on the edit canvas, drawing onto a signal it does not own: the
// left button draws a point on the sampling grid, joined to the others by
// zero points, and drags its value while held; the right button erases; the
// middle button pans. The cursor line follows the grid position under the
// mouse. It asks for an undo copy before each change that needs one
// (callForSaveEditModeState) and tells of each change (editModeNeedUpdate).
class EditCanvasController : public QObject
{
    Q_OBJECT

public:
    // Handles the mouse events of `plot`, whose last graph shows the samples.
    EditCanvasController(QCustomPlot *plot, CursorLine *cursorLine, QObject *parent = nullptr);

    // The signal drawn onto from now on; null draws nothing.
    void show(Signal *signal);
    // The graph := the signal's samples, without a replot.
    void plotSamples();
    // The canvas's own scale: every point with 4 x units beside it; a y range
    // that lies within -2 ... 2 grows to it.
    void applyScale();

    // The rules the mouse applies at a key on the sampling grid.
    // Draws the point (key, value), joined to the points drawn before by
    // zero points, and holds it; a point that would need more than
    // maxJoiningPoints of them is refused.
    void drawPointAt(double key, double value);
    // An end point goes; an inner point becomes 0 (which leaves no gap in the
    // sampling grid), and so does a key beyond the points.
    void erasePointAt(double key);
    // The held point, if any, takes `value`.
    void moveHeldPoint(double value);
    // Lets go of the held point (the view's y range then shows every point
    // when the held one lies outside it) and, after drawing or erasing,
    // brings the signal's extremes up to date.
    void endStroke(Qt::MouseButton button);

signals:
    void callForSaveEditModeState();
    void editModeNeedUpdate();

private:
    void press(QMouseEvent *event);
    void move(QMouseEvent *event);
    void release(QMouseEvent *event);

    QCPGraph *graph() const;
    bool hasGraphAndSignal() const;
    double gridKey(const QMouseEvent *event) const;
    void refreshGraph();
    void startPan(const QMouseEvent *event);

    QCustomPlot *plot;
    CursorLine *cursorLine;
    Signal *signal = nullptr;
    bool pointHeld = false;
    double heldKey = 0.0;
};

} // namespace Lore

#endif // LORE_EDITCANVASCONTROLLER_H
