#ifndef LORE_STAMPEDSCATTERGRAPH_H
#define LORE_STAMPEDSCATTERGRAPH_H

#include <QImage>
#include <qcustomplot.h>

#include <memory>

namespace Lore {

class ScatterStamps;

// A graph that draws a crowded scatter (more than two points per pixel of its
// key axis) from pre-rendered stamps instead of painting every shape anew.
//
// A stamp is the very shape QCPScatterStyle::drawShape paints, rendered once
// per style and device pixel ratio for each position within a device pixel,
// quantized to 1/32 of one.
// The stamps of one replot are laid over each other in a transparent layer,
// which is then drawn over the plot once; source-over compositing is
// associative, so this is the picture the shapes drawn one after the other
// would give, up to the quantized position and 8-bit rounding.
//
// Fewer points, exports (vector devices, picture exports without caching),
// painters that scale beyond their device's pixel ratio, rotate or fade, and
// shapes of unbounded extent (pixmaps, custom paths) go to QCPGraph's own
// drawing, pixel for pixel.
class StampedScatterGraph : public QCPGraph
{
    Q_OBJECT

public:
    StampedScatterGraph(QCPAxis *keyAxis, QCPAxis *valueAxis);

    // Whether `pointCount` scatters drawn over a key axis `keyAxisPixels` long
    // are crowded enough to be stamped.
    static bool isCrowded(int pointCount, int keyAxisPixels);

protected:
    // Sets the painter's world transform so that its coordinates are the
    // device's pixels.
    static void paintInDevicePixels(QPainter *painter);
    void drawScatterPlot(QCPPainter *painter, const QVector<QPointF> &scatters,
                         const QCPScatterStyle &style) const override;

private:
    bool canStamp(const QCPPainter *painter, const QCPScatterStyle &style) const;
    static bool scalesByDeviceRatioOnly(const QPainter *painter);
    // Draws `image` with its pixels on the device's, its top left at `topLeft`.
    static void drawInDevicePixels(QPainter *painter, const QPoint &topLeft, const QImage &image);

    // The stamps of the style last drawn, shared with every graph of this
    // thread that draws the same style.
    mutable std::shared_ptr<const ScatterStamps> stamps;
    mutable QImage layer; // the stamped points of the last replot, kept for the next
};

} // namespace Lore

#endif // LORE_STAMPEDSCATTERGRAPH_H
