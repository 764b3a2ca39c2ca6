#ifndef LORE_GRAPHPOINTS_H
#define LORE_GRAPHPOINTS_H

#include <QPair>
#include <QVector>
#include <qcustomplot.h>

// The points of a QCPGraph: written from key and value vectors in one pass,
// written over in place, read back; and the points a signal graph plots for
// the cached vectors of its signal.

namespace Lore {

class Signal;

// `data` := the points (keys[i], values[i]), as many as the shorter vector
// holds, built in one buffer the container then takes as its own
// (QCPGraph::setData would first construct every point blank in a buffer of
// its own). Keys need not ascend; the container sorts them then.
void fillGraphPoints(QCPGraphDataContainer &data, const QVector<double> &keys,
                     const QVector<double> &values);
void setGraphPoints(QCPGraph *graph, const QVector<double> &keys, const QVector<double> &values);

// The same points written over the graph's own when it holds as many, which
// spares a long signal a fresh container of points per step.
void rewriteGraphPoints(QCPGraph *graph, const QVector<double> &keys,
                        const QVector<double> &values);

QVector<double> graphKeys(const QCPGraph *graph);
QVector<double> graphValues(const QCPGraph *graph);

// Whether `graph` plots the cached vectors of `signal` as they stand: it reads
// them in place (EnvelopeGraph::plotVectors), or its points are as many, from
// the first key to the last. Those are then read in place of a copy out of
// the graph; a graph bound to vectors gives them whatever the signal.
bool plotsVectorsOf(const QCPGraph *graph, const Signal &signal);
QVector<double> plottedKeys(const QCPGraph *graph, const Signal &signal);
QVector<double> plottedValues(const QCPGraph *graph, const Signal &signal);
// The value of the point at `position` in the order the graph plots them.
double plottedValueAt(const QCPGraph *graph, int position);

// Shows the new values of these samples (index, value) of the cached vectors
// of `signal` in every periodic copy `graph` plots: a graph reading the
// vectors in place is told they changed; one with points of its own has them
// copied in place, its keys as they are. A graph that does not plot those
// vectors takes them whole.
void refreshPlottedValues(QCPGraph *graph, const Signal &signal,
                          const QVector<QPair<int, double>> &samples);

} // namespace Lore

#endif // LORE_GRAPHPOINTS_H
