#include "stampedscattergraph.h"

#include <QPaintEngine>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Lore {

namespace {

constexpr int stampSteps = 32;          // stamp positions per pixel, along each axis
constexpr double maxStampExtent = 64.0; // px, shape size plus pen width; larger shapes are drawn
constexpr int stampMargin = 2;          // px around the shape's nominal extent, for antialiasing
constexpr std::size_t keptStyles = 4;   // stamp sets kept per thread

bool isPlainColour(const QBrush &brush)
{
    return brush.style() == Qt::NoBrush || brush.style() == Qt::SolidPattern;
}

// x * a / 255 for the four 8-bit channels of x at once, rounded as Qt's raster
// engine rounds.
inline quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// Premultiplied source over destination.
inline quint32 sourceOver(quint32 source, quint32 destination)
{
    const quint32 alpha = source >> 24;
    if (alpha == 255)
        return source;
    return source + byteMul(destination, 255 - alpha);
}

// Pixels [from, to) of a stamp's row over the target's.
inline void blendRow(const quint32 *source, quint32 *destination, int from, int to)
{
    for (int u = from; u < to; ++u) {
        if (source[u] != 0)
            destination[u] = sourceOver(source[u], destination[u]);
    }
}

// Floor division by stampSteps, also for negative numerators.
inline int floorSteps(int quantized)
{
    return quantized >= 0 ? quantized / stampSteps : -((-quantized + stampSteps - 1) / stampSteps);
}

} // namespace

// What decides how a scatter shape looks on a raster device.
struct StampStyle
{
    QCPScatterStyle::ScatterShape shape = QCPScatterStyle::ssNone;
    double size = 0.0; // px
    QPen pen;
    QBrush brush;
    bool antialiased = false;
    double devicePixelRatio = 1.0; // device pixels per px of the painter drawing the shapes

    bool operator==(const StampStyle &other) const
    {
        return shape == other.shape && size == other.size && pen == other.pen
               && brush == other.brush && antialiased == other.antialiased
               && devicePixelRatio == other.devicePixelRatio;
    }
};

// One shape style rendered at every quantized position within a pixel.
class ScatterStamps
{
public:
    ScatterStamps(const StampStyle &style, const QCPScatterStyle &scatterStyle,
                  const QPen &graphPen);

    const StampStyle &style() const { return drawnStyle; }
    // Lays the stamp of every point over `target`; `toTarget` scales and
    // moves the points onto the target's pixels.
    void stampInto(QImage &target, const QTransform &toTarget,
                   const QVector<QPointF> &points) const;

    // The stamps of `style` for this thread: kept from an earlier call or rendered now.
    static std::shared_ptr<const ScatterStamps> of(const StampStyle &style,
                                                   const QCPScatterStyle &scatterStyle,
                                                   const QPen &graphPen);

private:
    // Premultiplied ARGB pixels of the shape's nonzero bounding box, `offset`
    // from the pixel its centre falls in.
    struct Stamp
    {
        QPoint offset;
        QSize size;
        QVector<quint32> pixels;
        // Per row, the longest run of opaque pixels [first, second), copied
        // rather than blended.
        QVector<QPair<int, int>> opaqueRuns;
    };

    StampStyle drawnStyle;
    double reach = 0.0;   // device pixels, farthest a shape's pixels lie from its centre
    QVector<Stamp> stamps; // stampSteps * stampSteps, one row of horizontal steps after another
};

// Renders the shape at every quantized position in one atlas with one
// painter, then keeps each position's nonzero pixels. The atlas has the
// target's device pixel ratio, so its painter scales the shape and treats
// cosmetic pens just as the target's painter does.
ScatterStamps::ScatterStamps(const StampStyle &style, const QCPScatterStyle &scatterStyle,
                             const QPen &graphPen)
    : drawnStyle(style)
{
    const double penWidth = std::max(1.0, style.pen.widthF());
    const double extent = (style.size / 2.0 + penWidth / 2.0) * style.devicePixelRatio;
    const int cellReach = static_cast<int>(std::ceil(extent)) + stampMargin;
    const int cell = 2 * cellReach + 2; // device pixels; room for a centre anywhere in its pixel
    reach = cellReach + 1.0;
    QImage atlas(cell * stampSteps, cell * stampSteps, QImage::Format_ARGB32_Premultiplied);
    atlas.setDevicePixelRatio(style.devicePixelRatio);
    atlas.fill(Qt::transparent);
    {
        QCPPainter painter(&atlas);
        painter.setAntialiasing(style.antialiased);
        scatterStyle.applyTo(&painter, graphPen);
        // Each centre is to land on its quantized device position, through
        // the painter's scale and the half pixel an antialiasing QCPPainter
        // is translated by.
        const QTransform toDevice = painter.deviceTransform();
        const QTransform fromDevice = toDevice.inverted();
        for (int sy = 0; sy < stampSteps; ++sy) {
            for (int sx = 0; sx < stampSteps; ++sx) {
                const QPointF centre(sx * cell + cellReach + double(sx) / stampSteps,
                                     sy * cell + cellReach + double(sy) / stampSteps);
                scatterStyle.drawShape(&painter, fromDevice.map(centre));
            }
        }
    }

    stamps.reserve(stampSteps * stampSteps);
    for (int sy = 0; sy < stampSteps; ++sy) {
        for (int sx = 0; sx < stampSteps; ++sx) {
            const QRect cellRect(sx * cell, sy * cell, cell, cell);
            QRect used;
            for (int y = cellRect.top(); y <= cellRect.bottom(); ++y) {
                const auto *line = reinterpret_cast<const quint32 *>(atlas.constScanLine(y));
                for (int x = cellRect.left(); x <= cellRect.right(); ++x) {
                    if (line[x] != 0)
                        used |= QRect(x, y, 1, 1);
                }
            }
            Stamp stamp;
            stamp.offset = used.topLeft() - cellRect.topLeft() - QPoint(cellReach, cellReach);
            stamp.size = used.size();
            stamp.pixels.reserve(used.width() * used.height());
            for (int y = used.top(); y <= used.bottom(); ++y) {
                const auto *line = reinterpret_cast<const quint32 *>(atlas.constScanLine(y));
                QPair<int, int> longest(0, 0);
                int runStart = 0;
                for (int x = used.left(); x <= used.right(); ++x) {
                    const int u = x - used.left();
                    stamp.pixels.append(line[x]);
                    if (qAlpha(line[x]) != 255)
                        runStart = u + 1;
                    else if (u + 1 - runStart > longest.second - longest.first)
                        longest = {runStart, u + 1};
                }
                stamp.opaqueRuns.append(longest);
            }
            stamps.append(stamp);
        }
    }
}

std::shared_ptr<const ScatterStamps> ScatterStamps::of(const StampStyle &style,
                                                       const QCPScatterStyle &scatterStyle,
                                                       const QPen &graphPen)
{
    // Most recently used first. Per thread, as a plot may be drawn into an
    // image on any thread.
    thread_local std::vector<std::shared_ptr<const ScatterStamps>> kept;
    const auto found = std::find_if(kept.begin(), kept.end(),
                                     [&](const auto &stamps) { return stamps->style() == style; });
    std::shared_ptr<const ScatterStamps> stamps;
    if (found != kept.end()) {
        stamps = *found;
        kept.erase(found);
    } else {
        stamps = std::make_shared<const ScatterStamps>(style, scatterStyle, graphPen);
        if (kept.size() == keptStyles)
            kept.pop_back();
    }
    kept.insert(kept.begin(), stamps);
    return stamps;
}

void ScatterStamps::stampInto(QImage &target, const QTransform &toTarget,
                              const QVector<QPointF> &points) const
{
    const double scaleX = toTarget.m11();
    const double scaleY = toTarget.m22();
    const double shiftX = toTarget.dx();
    const double shiftY = toTarget.dy();
    const int width = target.width();
    const int height = target.height();
    const int stride = target.bytesPerLine() / int(sizeof(quint32));
    auto *pixels = reinterpret_cast<quint32 *>(target.bits());
    for (const QPointF &point : points) {
        const double x = point.x() * scaleX + shiftX;
        const double y = point.y() * scaleY + shiftY;
        if (!(x > -reach && x < width + reach && y > -reach && y < height + reach))
            continue; // off the target, or not a number
        const auto qx = static_cast<int>(std::floor(x * stampSteps + 0.5));
        const auto qy = static_cast<int>(std::floor(y * stampSteps + 0.5));
        const int px = floorSteps(qx);
        const int py = floorSteps(qy);
        const Stamp &stamp = stamps[(qy - py * stampSteps) * stampSteps + (qx - px * stampSteps)];

        const int left = px + stamp.offset.x();
        const int top = py + stamp.offset.y();
        const int fromX = std::max(0, -left);
        const int toX = std::min(stamp.size.width(), width - left);
        const int fromY = std::max(0, -top);
        const int toY = std::min(stamp.size.height(), height - top);
        for (int v = fromY; v < toY; ++v) {
            const quint32 *source = stamp.pixels.constData() + v * stamp.size.width();
            quint32 *destination = pixels + (top + v) * stride + left;
            const QPair<int, int> &opaque = stamp.opaqueRuns[v];
            const int opaqueFrom = std::clamp(opaque.first, fromX, toX);
            const int opaqueTo = std::clamp(opaque.second, opaqueFrom, toX);
            blendRow(source, destination, fromX, opaqueFrom);
            std::copy(source + opaqueFrom, source + opaqueTo, destination + opaqueFrom);
            blendRow(source, destination, opaqueTo, toX);
        }
    }
}

StampedScatterGraph::StampedScatterGraph(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPGraph(keyAxis, valueAxis)
{
}

bool StampedScatterGraph::isCrowded(int pointCount, int keyAxisPixels)
{
    return keyAxisPixels > 0 && pointCount > 2 * keyAxisPixels;
}

bool StampedScatterGraph::canStamp(const QCPPainter *painter, const QCPScatterStyle &style) const
{
    const QCPScatterStyle::ScatterShape shape = style.shape();
    if (shape == QCPScatterStyle::ssNone || shape == QCPScatterStyle::ssPixmap
        || shape == QCPScatterStyle::ssCustom)
        return false;
    const QPen pen = style.isPenDefined() ? style.pen() : mPen;
    if (!isPlainColour(style.brush()) || !isPlainColour(pen.brush())
        || (pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen)
        || !(style.size() + pen.widthF() <= maxStampExtent))
        return false;

    const QPaintEngine *engine = painter->paintEngine();
    const QPaintDevice *device = painter->device();
    const auto exportModes = QCPPainter::pmVectorized | QCPPainter::pmNoCaching
                             | QCPPainter::pmNonCosmetic;
    return engine && engine->type() == QPaintEngine::Raster && device
           && !(painter->modes() & exportModes)
           && painter->compositionMode() == QPainter::CompositionMode_SourceOver
           && painter->opacity() == 1.0 && scalesByDeviceRatioOnly(painter);
}

// Whether the painter maps its coordinates to device pixels by the device's
// pixel ratio and a shift alone: no scale, rotation or shear of its own.
bool StampedScatterGraph::scalesByDeviceRatioOnly(const QPainter *painter)
{
    const QTransform transform = painter->deviceTransform();
    const double ratio = painter->device()->devicePixelRatioF();
    return transform.type() <= QTransform::TxScale && transform.m11() == ratio
           && transform.m22() == ratio && std::isfinite(transform.dx())
           && std::isfinite(transform.dy());
}

void StampedScatterGraph::drawScatterPlot(QCPPainter *painter, const QVector<QPointF> &scatters,
                                          const QCPScatterStyle &style) const
{
    const QCPAxis *axis = keyAxis();
    const QRect axisRect = axis ? axis->axisRect()->rect() : QRect();
    const int keyPixels = axis && axis->orientation() == Qt::Vertical ? axisRect.height()
                                                                      : axisRect.width();
    if (!isCrowded(scatters.size(), keyPixels) || !canStamp(painter, style)) {
        QCPGraph::drawScatterPlot(painter, scatters, style);
        return;
    }

    applyScattersAntialiasingHint(painter);
    StampStyle stampStyle;
    stampStyle.shape = style.shape();
    stampStyle.size = style.size();
    stampStyle.pen = style.isPenDefined() ? style.pen() : mPen;
    stampStyle.brush = style.brush();
    stampStyle.antialiased = painter->testRenderHint(QPainter::Antialiasing);
    stampStyle.devicePixelRatio = painter->device()->devicePixelRatioF();
    if (!stamps || !(stamps->style() == stampStyle))
        stamps = ScatterStamps::of(stampStyle, style, mPen);

    // The layer covers what the painter may draw on, in device pixels.
    const QTransform toDevice = painter->deviceTransform();
    QRect area(0, 0, painter->device()->width(), painter->device()->height());
    if (painter->hasClipping())
        area &= toDevice.mapRect(painter->clipBoundingRect()).toAlignedRect();
    if (area.isEmpty())
        return;
    if (layer.size() != area.size())
        layer = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    stamps->stampInto(layer, toDevice * QTransform::fromTranslate(-area.left(), -area.top()),
                      scatters);
    drawInDevicePixels(painter, area.topLeft(), layer);
}

void StampedScatterGraph::paintInDevicePixels(QPainter *painter)
{
    // The painter scales by the device's pixel ratio after its world transform.
    const double ratio = painter->device()->devicePixelRatioF();
    painter->setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
}

void StampedScatterGraph::drawInDevicePixels(QPainter *painter, const QPoint &topLeft,
                                             const QImage &image)
{
    // Unscaled, the image is copied pixel for pixel, not resampled.
    painter->save();
    paintInDevicePixels(painter);
    painter->drawImage(topLeft, image);
    painter->restore();
}

} // namespace Lore
