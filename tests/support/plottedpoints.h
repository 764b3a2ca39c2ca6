#ifndef LORE_TEST_PLOTTEDPOINTS_H
#define LORE_TEST_PLOTTEDPOINTS_H

#include "envelopegraph.h"

#include <QPair>
#include <QVector>
#include <qcustomplot.h>

#include <algorithm>

// What a graph plots, keys and values apart, in key order: the vectors a
// signal graph reads in place, or the points of its own.
using PlottedPoints = QPair<QVector<double>, QVector<double>>;

inline PlottedPoints plottedPoints(const QCPGraph *graph)
{
    const auto *bound = qobject_cast<const Lore::EnvelopeGraph *>(graph);
    if (bound && bound->plotsVectors())
        return {*bound->boundKeys(), *bound->boundValues()};
    PlottedPoints points;
    for (auto point = graph->data()->constBegin(); point != graph->data()->constEnd(); ++point) {
        points.first.append(point->key);
        points.second.append(point->value);
    }
    return points;
}

// The value of the first point the graph plots at `key`, or NaN.
inline double plottedValueAt(const QCPGraph *graph, double key)
{
    const PlottedPoints points = plottedPoints(graph);
    const auto found = std::lower_bound(points.first.cbegin(), points.first.cend(), key);
    if (found == points.first.cend() || *found != key)
        return qQNaN();
    return points.second[int(found - points.first.cbegin())];
}

#endif // LORE_TEST_PLOTTEDPOINTS_H
