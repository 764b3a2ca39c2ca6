#ifndef LORE_ENVELOPEGRAPH_H
#define LORE_ENVELOPEGRAPH_H

#include "stampedscattergraph.h"

namespace Lore {

// A signal graph that stays legible with more points than device pixels
// along its key axis: each pixel column's points are drawn as one vertical
// line from the lowest to the highest (the envelope), with dots only where
// points stand apart, in columns holding one or two. With lines the envelope
// takes the line's colour and also reaches to the point before, as the line
// would; otherwise it takes the dots' colour.
//
// Fewer points are drawn as QCPGraph draws them, pixel for pixel.
class EnvelopeGraph : public StampedScatterGraph
{
    Q_OBJECT

public:
    EnvelopeGraph(QCPAxis *keyAxis, QCPAxis *valueAxis);

    // Whether `pointCount` points over `keyAxisDevicePixels` pixel columns
    // are drawn as an envelope.
    static bool needsEnvelope(int pointCount, double keyAxisDevicePixels);

protected:
    void draw(QCPPainter *painter) override;

private:
    bool canDrawEnvelope(const QCPPainter *painter) const;
    void drawEnvelope(QCPPainter *painter, QCPGraphDataContainer::const_iterator begin,
                      QCPGraphDataContainer::const_iterator end) const;
    QColor envelopeColour() const;
};

} // namespace Lore

#endif // LORE_ENVELOPEGRAPH_H
