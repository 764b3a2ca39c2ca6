#ifndef LORE_ENVELOPEGRAPH_H
#define LORE_ENVELOPEGRAPH_H

#include "plottedvectors.h"
#include "stampedscattergraph.h"

namespace Lore {

class ColumnEnvelope;

// A signal graph that stays legible with more points than device pixels
// along its key axis: each pixel column's points are drawn as one vertical
// line from the lowest to the highest (the envelope), with dots only where
// points stand apart, in columns holding one or two. With lines the envelope
// takes the line's colour and also reaches to the point before, as the line
// would; otherwise it takes the dots' colour.
//
// Fewer points are drawn as QCPGraph draws them, pixel for pixel.
//
// The graph plots either points of its own (QCPGraph::setData) or a pair of
// key and value vectors it reads in place (plotVectors), such as a signal's
// cached vectors. Bound to vectors, its own container holds at most the few
// points in view that it draws as QCPGraph does, and nothing while it draws
// an envelope.
class EnvelopeGraph : public StampedScatterGraph
{
    Q_OBJECT

public:
    EnvelopeGraph(QCPAxis *keyAxis, QCPAxis *valueAxis);

    // Whether `pointCount` points over `keyAxisDevicePixels` pixel columns
    // are drawn as an envelope.
    static bool needsEnvelope(int pointCount, double keyAxisDevicePixels);

    // Plots these vectors from now on, aligned by position; they must
    // outlive the binding. Keys that do not ascend are drawn from a sorted
    // copy of the points.
    void plotVectors(const QVector<double> *keys, const QVector<double> *values);
    // Plots the points of its own container again.
    void plotOwnPoints();
    // Bound to vectors whose keys ascend: they are what the graph plots.
    bool plotsVectors() const;
    const QVector<double> *boundKeys() const { return vectors.boundKeys(); }
    const QVector<double> *boundValues() const { return vectors.boundValues(); }
    // Values of the bound vectors were written in place.
    void valuesChanged();

    // Leaves out the points outside the key or value axis' range (vector
    // pictures clip no drawing of their own).
    void setClippedToRanges(bool clipped);

protected:
    void draw(QCPPainter *painter) override;

private:
    void drawOwnPoints(QCPPainter *painter);
    void drawBoundVectors(QCPPainter *painter);
    void drawClipped(QCPPainter *painter);
    bool canDrawEnvelope(const QCPPainter *painter) const;
    double keyAxisDevicePixels(const QCPPainter *painter) const;
    ColumnEnvelope emptyEnvelope(const QCPPainter *painter) const;
    void paintEnvelope(QCPPainter *painter, const ColumnEnvelope &envelope) const;
    QColor envelopeColour() const;

    PlottedVectors vectors;
    // The sorted copy of bound points whose keys do not ascend is stale.
    bool sortedCopyStale = true;
    bool clippedToRanges = false;
};

} // namespace Lore

#endif // LORE_ENVELOPEGRAPH_H
