#include "envelopegraph.h"

#include "columnenvelope.h"

#include <cmath>

namespace Lore {

namespace {

// Adds the points at positions [begin, end) to `envelope`; a value that is
// not a number ends a join.
template <typename KeyAt, typename ValueAt>
void addPoints(ColumnEnvelope &envelope, const QCPGraph &graph, const QTransform &toDevice,
               int begin, int end, KeyAt keyAt, ValueAt valueAt)
{
    const QCPAxis *key = graph.keyAxis();
    const QCPAxis *value = graph.valueAxis();
    for (int i = begin; i < end; ++i) {
        const double y = valueAt(i);
        if (std::isnan(y)) {
            envelope.breakJoin();
            continue;
        }
        const QPointF point(key->coordToPixel(keyAt(i)), value->coordToPixel(y));
        envelope.add(toDevice.map(point), point);
    }
}

} // namespace

EnvelopeGraph::EnvelopeGraph(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : StampedScatterGraph(keyAxis, valueAxis)
{
}

bool EnvelopeGraph::needsEnvelope(int pointCount, double keyAxisDevicePixels)
{
    return keyAxisDevicePixels > 0.0 && pointCount > keyAxisDevicePixels;
}

void EnvelopeGraph::plotVectors(const QVector<double> *keys, const QVector<double> *values)
{
    vectors.bind(keys, values);
    // What the container held belongs to other points now.
    data()->clear();
}

void EnvelopeGraph::plotOwnPoints()
{
    vectors.release();
}

bool EnvelopeGraph::plotsVectors() const
{
    return vectors.isBound() && vectors.ascending();
}

void EnvelopeGraph::valuesChanged()
{
    // The points copied from the vectors for the last picture are old now.
    if (vectors.isBound())
        data()->clear();
}

void EnvelopeGraph::setClippedToRanges(bool clipped)
{
    clippedToRanges = clipped;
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

double EnvelopeGraph::keyAxisDevicePixels(const QCPPainter *painter) const
{
    return keyAxis()->axisRect()->width() * painter->deviceTransform().m11();
}

void EnvelopeGraph::draw(QCPPainter *painter)
{
    if (clippedToRanges)
        drawClipped(painter);
    else if (vectors.isBound())
        drawBoundVectors(painter);
    else
        drawOwnPoints(painter);
}

void EnvelopeGraph::drawOwnPoints(QCPPainter *painter)
{
    if (!keyAxis() || data()->isEmpty() || !canDrawEnvelope(painter)) {
        QCPGraph::draw(painter);
        return;
    }
    const QCPRange range = keyAxis()->range();
    const auto first = data()->constBegin();
    const int begin = int(data()->findBegin(range.lower) - first);
    const int end = int(data()->findEnd(range.upper) - first);
    if (!needsEnvelope(end - begin, keyAxisDevicePixels(painter))) {
        QCPGraph::draw(painter);
        return;
    }
    ColumnEnvelope envelope = emptyEnvelope(painter);
    addPoints(
        envelope, *this, painter->deviceTransform(), begin, end,
        [first](int i) { return (first + i)->key; }, [first](int i) { return (first + i)->value; });
    paintEnvelope(painter, envelope);
}

void EnvelopeGraph::drawBoundVectors(QCPPainter *painter)
{
    if (!keyAxis() || !valueAxis())
        return;
    // Overlapping periods: the points sorted, as QCPGraph::setData sorts them.
    if (!vectors.ascending()) {
        vectors.copyPoints(*data(), 0, vectors.size());
        drawOwnPoints(painter);
        return;
    }
    const auto [begin, end] = vectors.visiblePositions(keyAxis()->range());
    if (canDrawEnvelope(painter) && needsEnvelope(end - begin, keyAxisDevicePixels(painter))) {
        data()->clear();
        const double *keys = vectors.boundKeys()->constData();
        const double *values = vectors.boundValues()->constData();
        ColumnEnvelope envelope = emptyEnvelope(painter);
        addPoints(
            envelope, *this, painter->deviceTransform(), begin, end,
            [keys](int i) { return keys[i]; }, [values](int i) { return values[i]; });
        paintEnvelope(painter, envelope);
        return;
    }
    // Few points in view: QCPGraph draws them, from a copy of just those.
    vectors.copyPoints(*data(), begin, end);
    QCPGraph::draw(painter);
}

void EnvelopeGraph::drawClipped(QCPPainter *painter)
{
    if (!keyAxis() || !valueAxis())
        return;
    const QCPRange keys = keyAxis()->range();
    const QCPRange values = valueAxis()->range();
    auto within = QSharedPointer<QCPGraphDataContainer>::create();
    if (vectors.isBound()) {
        vectors.copyPointsWithin(*within, keys, values);
    } else {
        QVector<QCPGraphData> points;
        for (const QCPGraphData &point : *data()) {
            if (keys.contains(point.key) && values.contains(point.value))
                points.append(point);
        }
        within->set(points, true);
    }
    const QSharedPointer<QCPGraphDataContainer> own = mDataContainer;
    mDataContainer = within;
    drawOwnPoints(painter);
    mDataContainer = own;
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

// The columns the axis rect covers; the points just beyond it only end or
// start joins.
ColumnEnvelope EnvelopeGraph::emptyEnvelope(const QCPPainter *painter) const
{
    const QTransform toDevice = painter->deviceTransform();
    const QRect axisRect = keyAxis()->axisRect()->rect();
    const double left = toDevice.map(QPointF(axisRect.left(), 0.0)).x();
    const double right = toDevice.map(QPointF(axisRect.right() + 1, 0.0)).x();
    const int firstColumn = static_cast<int>(std::floor(left));
    const int endColumn = static_cast<int>(std::ceil(right));
    return ColumnEnvelope(firstColumn, endColumn - firstColumn, lineStyle() == lsLine);
}

void EnvelopeGraph::paintEnvelope(QCPPainter *painter, const ColumnEnvelope &envelope) const
{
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

    if (lineStyle() == lsLine && !envelope.skippingJoins().isEmpty()) {
        applyDefaultAntialiasingHint(painter);
        painter->setPen(pen());
        painter->setBrush(Qt::NoBrush);
        painter->drawLines(envelope.skippingJoins());
    }
    if (!scatterStyle().isNone())
        drawScatterPlot(painter, envelope.lonePoints(), scatterStyle());
}

} // namespace Lore
