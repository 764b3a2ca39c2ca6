#ifndef LORE_SPECTRUMPOINTDRAG_H
#define LORE_SPECTRUMPOINTDRAG_H

#include "graphkind.h"

#include <QObject>
#include <QPair>
#include <QVector>

class QCPGraph;
class QCustomPlot;
class QMouseEvent;

namespace Lore {

class CursorLine;
class Signal;

// The mouse over the points of a signal graph, which changes the shown
// signal in place. On every kind a move hovers: the point nearest in x gets
// the cursor line and is read out. On a spectrum a left press grabs the
// point within reach, each move with it held drags its value (the mirrored
// coefficient N - i along, so the synthesised signal stays real), and the
// release lets it go. The undo copy is asked for once per grab, before its
// first real change (callForSaveState); each change is told of after it
// (needUpdateFiltered).
class SpectrumPointDrag : public QObject
{
    Q_OBJECT

public:
    // Acts on the last graph of `plot`, which plots the shown signal.
    SpectrumPointDrag(GraphKind kind, QCustomPlot *plot, CursorLine *cursorLine,
                      QObject *parent = nullptr);

    // The signal shown from now on; null ignores the mouse.
    void show(Signal *signal);
    bool isDragging() const { return pointGrabbed; }

    // The plot's mouse events, which the graph widget passes on.
    void press(QMouseEvent *event);
    void move(QMouseEvent *event);
    void release(QMouseEvent *event);

signals:
    // The hovered sample: its index in 0 ... N-1 and its value.
    void needFrequencyUpdate(int index, double value);
    // The point under the mouse: its plotted key and its sample index.
    void displayValueStatusBar(double x, int index);
    void callForSaveState();
    void needUpdateFiltered();

private:
    QCPGraph *graph() const;
    int pointInReach(const QMouseEvent *event, const QVector<double> &keys) const;
    void hoverNearestPoint(double key);
    void dragGrabbedPoint(double value);
    QVector<QPair<int, double>> valuesWithMirror(int index, double value) const;

    GraphKind kind;
    QCustomPlot *plot;
    CursorLine *cursorLine;
    Signal *signal = nullptr;
    bool pointGrabbed = false;
    bool grabbedPointChanged = false;  // the undo copy was asked for
    double grabbedKey = 0.0;
};

} // namespace Lore

#endif // LORE_SPECTRUMPOINTDRAG_H
