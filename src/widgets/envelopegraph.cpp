#include "envelopegraph.h"

#include "columnenvelope.h"

#include <cmath>

namespace Lore {

EnvelopeGraph::EnvelopeGraph(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : StampedScatterGraph(keyAxis, valueAxis)
{
}

bool EnvelopeGraph::needsEnvelope(int pointCount, double keyAxisDevicePixels)
{
    return keyAxisDevicePixels > 0.0 && pointCount > keyAxisDevicePixels;
}

// The envelope is drawn for the graphs' own looks only: a horizontal key
// axis, plain or joined points without fill or selection, and a painter that
// maps to its device by a scale and a shift.
bool EnvelopeGraph::canDrawEnvelope(const QCPPainter *painter) const
{
    const QCPAxis *key = keyAxis();
    const QTransform transform = painter->deviceTransform();
    return key && valueAxis() && key->orientation() == Qt::Horizontal
           && (lineStyle() == lsNone || lineStyle() == lsLine) && brush().style() == Qt::NoBrush
           && selection().isEmpty() && transform.type() <= QTransform::TxScale
           && transform.m11() > 0.0 && transform.m22() > 0.0 && std::isfinite(transform.dx())
           && std::isfinite(transform.dy());
}

void EnvelopeGraph::draw(QCPPainter *painter)
{
    if (!keyAxis() || data()->isEmpty() || !canDrawEnvelope(painter)) {
        QCPGraph::draw(painter);
        return;
    }
    const QCPRange range = keyAxis()->range();
    const auto begin = data()->findBegin(range.lower);
    const auto end = data()->findEnd(range.upper);
    const double devicePixels = keyAxis()->axisRect()->width() * painter->deviceTransform().m11();
    if (!needsEnvelope(static_cast<int>(end - begin), devicePixels)) {
        QCPGraph::draw(painter);
        return;
    }
    drawEnvelope(painter, begin, end);
}

QColor EnvelopeGraph::envelopeColour() const
{
    if (lineStyle() == lsLine)
        return pen().color();
    const QCPScatterStyle &style = scatterStyle();
    if (style.brush().style() != Qt::NoBrush)
        return style.brush().color();
    return style.isPenDefined() ? style.pen().color() : pen().color();
}

void EnvelopeGraph::drawEnvelope(QCPPainter *painter, QCPGraphDataContainer::const_iterator begin,
                                 QCPGraphDataContainer::const_iterator end) const
{
    const QCPAxis *key = keyAxis();
    const QCPAxis *value = valueAxis();
    const QTransform toDevice = painter->deviceTransform();
    const QRect axisRect = key->axisRect()->rect();
    // The columns the axis rect covers; the points just beyond it only
    // end or start joins.
    const double left = toDevice.map(QPointF(axisRect.left(), 0.0)).x();
    const double right = toDevice.map(QPointF(axisRect.right() + 1, 0.0)).x();
    const int firstColumn = static_cast<int>(std::floor(left));
    const int endColumn = static_cast<int>(std::ceil(right));
    const bool joined = lineStyle() == lsLine;

    // The one pass over the points.
    ColumnEnvelope envelope(firstColumn, endColumn - firstColumn, joined);
    for (auto it = begin; it != end; ++it) {
        if (std::isnan(it->value)) {
            envelope.breakJoin();
            continue;
        }
        const QPointF point(key->coordToPixel(it->key), value->coordToPixel(it->value));
        envelope.add(toDevice.map(point), point);
    }

    // Spans in device pixels, filled exactly. Without any antialiasing hint
    // (QCustomPlot's buffers set a second one) the raster engine fills
    // whole-pixel rectangles directly instead of as paths.
    painter->save();
    painter->setAntialiasing(false);
    painter->setRenderHints(painter->renderHints(), false);
    paintInDevicePixels(painter);
    painter->setPen(Qt::NoPen);
    painter->setBrush(envelopeColour());
    painter->drawRects(envelope.spans());
    painter->restore();

    if (joined && !envelope.skippingJoins().isEmpty()) {
        applyDefaultAntialiasingHint(painter);
        painter->setPen(pen());
        painter->setBrush(Qt::NoBrush);
        painter->drawLines(envelope.skippingJoins());
    }
    if (!scatterStyle().isNone())
        drawScatterPlot(painter, envelope.lonePoints(), scatterStyle());
}

} // namespace Lore
