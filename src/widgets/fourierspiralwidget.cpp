#include "fourierspiralwidget.h"

#include "fallbacktext.h"
#include "localizationnode.h"
#include "spiralgeometry.h"
#include "spiralprojection.h"
#include "spiralsamplethinning.h"
#include "spiraltimelabels.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPair>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

const QColor gridColour(Qt::black);
const QColor timeAxisColour(Qt::red);
const QColor imaginaryAxisColour(Qt::green);
const QColor realAxisColour(Qt::blue);
const QColor sideWallCircleColour(255, 128, 128);
const QColor floorDotColour(255, 204, 0); // also the dots on the side wall
const QColor floorCurveColour(51, 153, 0);
const QColor backWallCurveColour(255, 51, 0);
const QColor backWallDotColour(0, 51, 255);
const QColor helixColour(204, 0, 204);
const QColor helixDotColour(Qt::yellow);

constexpr qreal gridPenWidth = 0.5;           // pixels
constexpr qreal axisPenWidth = 1.0;           // pixels
constexpr qreal sideWallCirclePenWidth = 1.5; // pixels
constexpr qreal shadowPenWidth = 2.0;         // pixels
constexpr qreal helixPenWidth = 3.0;          // pixels
constexpr qreal sideWallDotDiameter = 4.0;    // pixels
constexpr qreal shadowDotDiameter = 5.0;      // pixels
constexpr qreal constantDotDiameter = 5.0;    // pixels
constexpr qreal helixDotDiameter = 6.0;       // pixels

constexpr float arrowHalfWidth = 0.1f;  // scene units
constexpr float arrowShaftGap = 0.2f;   // scene units, time axis end to arrow base
constexpr float arrowLength = 0.3f;     // scene units, arrow base to tip
constexpr float realAxisOvershoot = 0.7f; // scene units beyond zMin

// Offsets of the grid numbers from the projected grid line ends, in pixels.
const QPointF realValueOffset(0.0, 15.0);
const QPointF imaginaryValueOffset(-22.0, -3.0);
const QSizeF imaginaryValueBox(20.0, 15.0);

// Where the axis captions begin, on their baselines, in pixels.
const QPoint imaginaryCaptionAt(1, 13);
const QPoint timeCaptionAt(52, 250);
const QPoint realCaptionAt(435, 268);

QString defaultRealCaption() { return QStringLiteral("Real"); }
QString defaultImaginaryCaption() { return QStringLiteral("Imag"); }
QString defaultTimeCaption() { return QStringLiteral("T"); }

QPen plainPen(const QColor &colour, qreal width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

FourierSpiralWidget::FourierSpiralWidget(QWidget *parent)
    : QWidget(parent)
    , transform(spiralSceneTransform())
    , realCaption(defaultRealCaption())
    , imaginaryCaption(defaultImaginaryCaption())
    , timeCaption(defaultTimeCaption())
{
}

void FourierSpiralWidget::applyDefaultTexts()
{
    applyLocalization(nullptr);
}

void FourierSpiralWidget::applyLocalization(const LocalizationNode *node)
{
    const auto text = [node](const char *name) {
        return node ? node->elementText(QLatin1String(name)) : QString();
    };
    realCaption = textOrFallback(text("realAxis"), defaultRealCaption());
    imaginaryCaption = textOrFallback(text("imagAxis"), defaultImaginaryCaption());
    timeCaption = textOrFallback(text("timeAxis"), defaultTimeCaption());
    update();
}

void FourierSpiralWidget::setSelection(double omega, double magnitude, double phase,
                                       double scale, unsigned sampleCount)
{
    hasSelection = true;
    this->omega = static_cast<int>(omega); // truncates toward zero
    this->magnitude = magnitude;
    this->phase = phase;
    this->scale = scale;
    this->sampleCount = sampleCount;
    update();
}

void FourierSpiralWidget::updateComponent(double magnitude, double phase)
{
    this->magnitude = magnitude;
    this->phase = phase;
    if (std::abs(magnitude) > scale)
        scale = std::abs(magnitude);
    if (showActualValues)
        repaint();
}

void FourierSpiralWidget::setSampleCount(unsigned sampleCount)
{
    scale = 0.0;
    this->sampleCount = sampleCount;
    repaint();
}

void FourierSpiralWidget::clearSelection()
{
    hasSelection = false;
    repaint();
}

void FourierSpiralWidget::setNormalized(bool normalized)
{
    showActualValues = !normalized;
    repaint();
}

void FourierSpiralWidget::setDrawingScale(double scale)
{
    drawingScale = scale;
    update();
}

QRect FourierSpiralWidget::drawingArea() const
{
    return QRect(0, 0, int(std::lround(width() / drawingScale)),
                 int(std::lround(height() / drawingScale)));
}

void FourierSpiralWidget::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.scale(drawingScale, drawingScale);
    const SpiralGeometry geometry = currentGeometry();
    drawGrid(painter, geometry);
    drawAxes(painter, geometry);
    drawAxisLabels(painter);
    if (!hasSelection)
        return;
    if (omega == 0)
        drawConstantComponent(painter, geometry);
    else
        drawRotatingComponent(painter, geometry);
}

SpiralGeometry FourierSpiralWidget::currentGeometry() const
{
    return SpiralGeometry(sampleCount, scale, showActualValues, magnitude, phase);
}

QPointF FourierSpiralWidget::project(const QVector3D &scenePoint) const
{
    return projectScenePoint(transform, scenePoint);
}

QPolygonF FourierSpiralWidget::projectAll(const QVector<QVector3D> &scenePoints) const
{
    return projectScenePoints(transform, scenePoints);
}

FourierSpiralWidget::GridLabels FourierSpiralWidget::gridLabels() const
{
    return gridLabels(currentGeometry(), QFontMetricsF(font(), this));
}

// The numbers of the walls first: the sample indices keep clear of them and
// of the captions.
FourierSpiralWidget::GridLabels FourierSpiralWidget::gridLabels(const SpiralGeometry &geometry,
                                                                const QFontMetricsF &metrics) const
{
    GridLabels labels;
    const qint64 stride = geometry.valueLineStride(transform);
    labels.floor = floorLabels(geometry, metrics, stride);
    labels.sideWall = sideWallLabels(geometry, metrics, stride);
    labels.captions = captions(metrics);
    QVector<QRectF> others;
    for (const QVector<GridLabel> &family : {labels.floor, labels.sideWall, labels.captions}) {
        for (const GridLabel &label : family)
            others.append(label.ink);
    }
    const SpiralTimeLabels timeLabels(geometry, transform, metrics, drawingArea().size());
    labels.timeStep = timeLabels.step();
    labels.time = timeLabels.labels(others);
    return labels;
}

void FourierSpiralWidget::drawGrid(QPainter &painter, const SpiralGeometry &geometry) const
{
    painter.save();
    painter.setPen(QPen(QBrush(gridColour), gridPenWidth, Qt::DashLine, Qt::SquareCap,
                        Qt::BevelJoin));
    const SpiralBox &box = geometry.box();
    const float floorY = box.floorY();
    const float topY = box.topY();
    const float backZ = box.backWallZ();
    const float frontZ = box.frontZ();
    const GridLabels labels = gridLabels(geometry, QFontMetricsF(painter.font(), painter.device()));
    // Long signals would pack the ticks into a solid floor: draw every k-th.
    const QVector<TimeTick> ticks =
        geometry.drawnTimeTicks(geometry.timeTickStride(transform, labels.timeStep));

    // Floor, across the time axis, numbered with the sample indices.
    for (const TimeTick &tick : ticks)
        painter.drawLine(project(QVector3D(tick.x, floorY, frontZ)),
                         project(QVector3D(tick.x, floorY, backZ)));
    drawLabels(painter, labels.time, Qt::AlignLeft);

    // Large scales would pack the value lines into a solid wall: draw every k-th.
    const qint64 stride = geometry.valueLineStride(transform);

    // Floor, along the time axis, numbered with real values.
    for (const float z : {box.zMax, box.zMin}) {
        for (const ValueLine &line : geometry.valueLinesFromCentre(z, stride))
            painter.drawLine(project(QVector3D(box.xMax, floorY, line.coordinate)),
                             project(QVector3D(box.xMin, floorY, line.coordinate)));
    }
    drawLabels(painter, labels.floor, Qt::AlignLeft);

    // Back wall, no numbers.
    for (const TimeTick &tick : ticks)
        painter.drawLine(project(QVector3D(tick.x, floorY, backZ)),
                         project(QVector3D(tick.x, topY, backZ)));
    for (const float y : geometry.valueLinesAcross(box.yMin, box.yMax, stride))
        painter.drawLine(project(QVector3D(box.xMin, -y, backZ)),
                         project(QVector3D(box.xMax, -y, backZ)));

    // Side wall: lines across, numbered with imaginary values, then upright lines.
    for (const float y : {box.yMax, box.yMin}) {
        for (const ValueLine &line : geometry.valueLinesFromCentre(y, stride))
            painter.drawLine(project(QVector3D(box.xMin, -line.coordinate, backZ)),
                             project(QVector3D(box.xMin, -line.coordinate, frontZ)));
    }
    drawLabels(painter, labels.sideWall, Qt::AlignRight);
    for (const float z : geometry.valueLinesAcross(box.zMin, box.zMax, stride))
        painter.drawLine(project(QVector3D(box.xMin, floorY, z)),
                         project(QVector3D(box.xMin, topY, z)));
    painter.restore();
}

// Lines at z = -v carry the real value v, in units of one magnitude; the
// front half (z > 0) holds the negative values. Long numbers are written only
// on every few numbered lines, so that they stay apart.
QVector<GridLabel> FourierSpiralWidget::floorLabels(const SpiralGeometry &geometry,
                                                    const QFontMetricsF &metrics,
                                                    qint64 stride) const
{
    const SpiralBox &box = geometry.box();
    // The longest number is the outermost one, with its sign.
    const QString longestNumber = QString::number(-geometry.outermostLabelledLine());
    const qint64 labelPeriod =
        geometry.floorLabelPeriod(transform, metrics.horizontalAdvance(longestNumber));
    QVector<GridLabel> labels;
    for (const float bound : {box.zMax, box.zMin}) {
        const int valueSign = bound > 0.0f ? -1 : 1;
        for (const ValueLine &line : geometry.valueLinesFromCentre(bound, stride)) {
            if (line.steps % labelPeriod != 0)
                continue;
            const QPointF end = project(QVector3D(box.xMax, box.floorY(), line.coordinate));
            labels.append(labelAt(metrics, end + realValueOffset,
                                  QString::number(valueSign * line.steps)));
        }
    }
    return labels;
}

// Lines at height y carry the imaginary value y; each number stands
// right-aligned in a small box left of the wall's front edge.
QVector<GridLabel> FourierSpiralWidget::sideWallLabels(const SpiralGeometry &geometry,
                                                       const QFontMetricsF &metrics,
                                                       qint64 stride) const
{
    const SpiralBox &box = geometry.box();
    QVector<GridLabel> labels;
    for (const float bound : {box.yMax, box.yMin}) {
        const int valueSign = bound > 0.0f ? -1 : 1;
        for (const ValueLine &line : geometry.valueLinesFromCentre(bound, stride)) {
            if (!geometry.isValueLineLabelled(line.steps))
                continue;
            const QPointF front = project(QVector3D(box.xMin, -line.coordinate, box.frontZ()));
            labels.append(rightAlignedLabel(metrics,
                                            QRectF(front + imaginaryValueOffset, imaginaryValueBox),
                                            QString::number(valueSign * line.steps)));
        }
    }
    return labels;
}

// Text starting at `baseline`, moved sideways when it would run out of the widget.
GridLabel FourierSpiralWidget::labelAt(const QFontMetricsF &metrics, const QPointF &baseline,
                                       const QString &text) const
{
    const QRectF box = keptWithinWidth(textBoxAt(baseline, text, metrics), drawingArea().width());
    return gridLabel(text, box, metrics);
}

// Text right-aligned in `box`. A text wider than the box gets the room it needs
// to the left, and moves right when it would start left of the widget: long
// negative numbers keep their sign.
GridLabel FourierSpiralWidget::rightAlignedLabel(const QFontMetricsF &metrics, const QRectF &box,
                                                 const QString &text) const
{
    const QRectF textRect = metrics.boundingRect(box, Qt::AlignRight, text);
    QRectF writingBox = box;
    if (textRect.width() > box.width())
        writingBox.setLeft(box.right() - textRect.width());
    const qreal shift = keptWithinWidth(textRect, drawingArea().width()).left() - textRect.left();
    GridLabel label = gridLabel(text, textRect.translated(shift, 0.0), metrics);
    label.textBox = writingBox.translated(shift, 0.0);
    return label;
}

// Each text in its box: from the box's left end on its baseline, or
// right-aligned in it.
void FourierSpiralWidget::drawLabels(QPainter &painter, const QVector<GridLabel> &labels,
                                     Qt::Alignment alignment) const
{
    const qreal ascent = QFontMetricsF(painter.font(), painter.device()).ascent();
    for (const GridLabel &label : labels) {
        if (alignment == Qt::AlignRight)
            painter.drawText(label.textBox, Qt::AlignRight, label.text);
        else
            painter.drawText(QPointF(label.textBox.left(), label.textBox.top() + ascent),
                             label.text);
    }
}

void FourierSpiralWidget::drawAxes(QPainter &painter, const SpiralGeometry &geometry) const
{
    const SpiralBox &box = geometry.box();
    const float floorY = box.floorY();
    const float topY = box.topY();
    const float backZ = box.backWallZ();
    const float frontZ = box.frontZ();
    const QVector3D origin(box.xMin, floorY, frontZ);

    const float timeArrowBase = box.xMax + arrowShaftGap;
    drawAxis(painter, timeAxisColour,
             QLineF(project(origin), project(QVector3D(timeArrowBase, floorY, frontZ))),
             {QVector3D(timeArrowBase, floorY, frontZ - arrowHalfWidth),
              QVector3D(timeArrowBase, floorY, frontZ + arrowHalfWidth),
              QVector3D(timeArrowBase + arrowLength, floorY, frontZ)});

    drawAxis(painter, imaginaryAxisColour,
             QLineF(project(origin), project(QVector3D(box.xMin, topY, frontZ))),
             {QVector3D(box.xMin, topY, frontZ - arrowHalfWidth),
              QVector3D(box.xMin, topY + arrowLength, frontZ),
              QVector3D(box.xMin, topY, frontZ + arrowHalfWidth)});

    // The real axis runs on whole pixels.
    const QPoint realStart = project(QVector3D(box.xMax, floorY, frontZ)).toPoint();
    const QPoint realEnd =
        project(QVector3D(box.xMax, floorY, box.zMin - realAxisOvershoot)).toPoint();
    drawAxis(painter, realAxisColour, QLineF(realStart, realEnd),
             {QVector3D(box.xMax - arrowHalfWidth, floorY, backZ),
              QVector3D(box.xMax, floorY, backZ - arrowLength),
              QVector3D(box.xMax + arrowHalfWidth, floorY, backZ)});
}

void FourierSpiralWidget::drawAxis(QPainter &painter, const QColor &colour, const QLineF &line,
                                   const QVector<QVector3D> &arrowHead) const
{
    painter.save();
    painter.setPen(plainPen(colour, axisPenWidth));
    painter.drawLine(line);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(projectAll(arrowHead));
    painter.restore();
}

// The captions at fixed places; a real-axis caption longer than the built-in
// one ends where that one ends, in the view.
QVector<GridLabel> FourierSpiralWidget::captions(const QFontMetricsF &metrics) const
{
    const qreal overhang = std::max(0.0, metrics.horizontalAdvance(realCaption)
                                             - metrics.horizontalAdvance(defaultRealCaption()));
    QVector<GridLabel> placed;
    const QPair<QString, QPointF> baselines[] = {
        {imaginaryCaption, QPointF(imaginaryCaptionAt)},
        {timeCaption, QPointF(timeCaptionAt)},
        {realCaption, QPointF(realCaptionAt) - QPointF(overhang, 0.0)}};
    for (const auto &[text, baseline] : baselines)
        placed.append(gridLabel(text, textBoxAt(baseline, text, metrics), metrics));
    return placed;
}

void FourierSpiralWidget::drawAxisLabels(QPainter &painter) const
{
    painter.save();
    painter.setPen(QColor(QStringLiteral("black")));
    drawLabels(painter, captions(QFontMetricsF(painter.font(), painter.device())), Qt::AlignLeft);
    painter.restore();
}

// The constant component: straight lines at real value r, one dot on the side wall.
void FourierSpiralWidget::drawConstantComponent(QPainter &painter,
                                                const SpiralGeometry &geometry) const
{
    const QVector<QVector3D> line = geometry.constantLine();
    drawDots(painter, projectAll({geometry.onSideWall(line).constFirst()}), sideWallDotDiameter,
             floorDotColour);
    const ComponentPicture &drawn = componentPicture(geometry);
    drawShadowsAndCurve(painter, drawn.traces, drawn.dots, constantDotDiameter);
}

void FourierSpiralWidget::drawRotatingComponent(QPainter &painter,
                                                const SpiralGeometry &geometry) const
{
    const ComponentPicture &drawn = componentPicture(geometry);
    painter.save();
    painter.setPen(plainPen(sideWallCircleColour, sideWallCirclePenWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(projectAll(geometry.sideWallCircle()));
    painter.restore();
    drawDots(painter, drawn.dots.sideWall, sideWallDotDiameter, floorDotColour,
             drawn.dots.thinned);
    drawShadowsAndCurve(painter, drawn.traces, drawn.dots, helixDotDiameter);
}

bool FourierSpiralWidget::ComponentPicture::Key::operator==(const Key &other) const
{
    return omega == other.omega && magnitude == other.magnitude && phase == other.phase
        && scale == other.scale && sampleCount == other.sampleCount
        && showActualValues == other.showActualValues && size == other.size;
}

// The dots and curves of the selected component, from the last paint when
// nothing they depend on has changed since.
const FourierSpiralWidget::ComponentPicture &
FourierSpiralWidget::componentPicture(const SpiralGeometry &geometry) const
{
    const ComponentPicture::Key key{omega,       magnitude,        phase, scale,
                                    sampleCount, showActualValues, size()};
    if (picture && picture->key == key)
        return *picture;
    if (!picture)
        picture.emplace();
    picture->key = key;
    sampleDots(geometry, omega, &picture->dots);
    picture->traces = omega == 0
        ? curveTraces(geometry.constantLine(), Trace::Polyline, geometry)
        : helixTraces(geometry, picture->dots.thinned);
    return *picture;
}

// The samples' dots in pixels: every one while they stand apart; once they
// crowd along the time axis, one per small cell of the widget, so a long
// signal costs no more drawing than the pixels it covers.
void FourierSpiralWidget::sampleDots(const SpiralGeometry &geometry, int omega,
                                     SampleDots *dots) const
{
    if (!geometry.samplesCrowd(transform)) {
        const QVector<QVector3D> samples =
            omega == 0 ? geometry.constantSamples() : geometry.helixSamples(omega);
        dots->sideWall = projectAll(geometry.onSideWall(samples));
        dots->floor = projectAll(geometry.onFloor(samples));
        dots->backWall = projectAll(geometry.onBackWall(samples));
        dots->curve = projectAll(samples);
        dots->thinned = false;
        return;
    }
    // Refilled in place: the dots of a long signal run to many thousands, and
    // their storage is kept from one picture to the next.
    for (QPolygonF *family : {&dots->sideWall, &dots->floor, &dots->backWall, &dots->curve})
        family->clear();
    dots->thinned = true;
    SpiralSampleThinning thinning(transform, geometry, drawingArea());
    thinning.collect(omega, &dots->sideWall, &dots->floor, &dots->backWall, &dots->curve);
}

FourierSpiralWidget::Traces FourierSpiralWidget::curveTraces(const QVector<QVector3D> &curve,
                                                             Trace::Shape shape,
                                                             const SpiralGeometry &geometry) const
{
    return {{projectAll(geometry.onFloor(curve)), shape},
            {projectAll(geometry.onBackWall(curve)), shape},
            {projectAll(curve), shape}};
}

// The helix and its shadows. Turns that merge into one band are drawn as that
// band: the picture of a thousand overlapping turns at the cost of one region.
FourierSpiralWidget::Traces FourierSpiralWidget::helixTraces(const SpiralGeometry &geometry,
                                                             bool crowded) const
{
    if (!geometry.turnsMerge(omega, transform))
        return curveTraces(geometry.helix(omega), crowded ? Trace::Segments : Trace::Polyline,
                           geometry);
    Traces traces{{projectAll(geometry.floorBand()), Trace::Region},
                  {projectAll(geometry.backWallBand()), Trace::Region},
                  {geometry.helixBand(transform), Trace::Region}};
    // A helix too wide for its length leaves a hole no band has: its turns,
    // as few as still merge.
    if (traces.curve.corners.isEmpty())
        traces.curve = {projectAll(geometry.helix(geometry.drawnTurns(omega, transform))),
                        Trace::Segments};
    return traces;
}

// Floor shadow, back-wall shadow, then the curve itself on top, each with its samples.
void FourierSpiralWidget::drawShadowsAndCurve(QPainter &painter, const Traces &traces,
                                              const SampleDots &dots,
                                              qreal curveDotDiameter) const
{
    drawTrace(painter, traces.floor, floorCurveColour, shadowPenWidth);
    drawDots(painter, dots.floor, shadowDotDiameter, floorDotColour, dots.thinned);
    drawTrace(painter, traces.backWall, backWallCurveColour, shadowPenWidth);
    drawDots(painter, dots.backWall, shadowDotDiameter, backWallDotColour, dots.thinned);
    drawTrace(painter, traces.curve, helixColour, helixPenWidth);
    drawDots(painter, dots.curve, curveDotDiameter, helixDotColour, dots.thinned);
}

// Separate segments go straight to the rasteriser as wide lines; a polyline
// of thousands of corners would first have its joins computed and its
// outline filled as one self-overlapping polygon, many times slower.
void FourierSpiralWidget::drawTrace(QPainter &painter, const Trace &trace, const QColor &colour,
                                    qreal penWidth)
{
    painter.save();
    painter.setPen(plainPen(colour, penWidth));
    switch (trace.shape) {
    case Trace::Polyline:
        painter.drawPolyline(trace.corners);
        break;
    case Trace::Segments: {
        QVector<QLineF> segments;
        segments.reserve(trace.corners.size());
        for (int i = 0; i + 1 < trace.corners.size(); ++i)
            segments.append(QLineF(trace.corners[i], trace.corners[i + 1]));
        painter.drawLines(segments);
        break;
    }
    case Trace::Region:
        painter.setBrush(colour);
        painter.drawPolygon(trace.corners);
        break;
    }
    painter.restore();
}

// Dots are ellipses in the square of side `diameter` centred on each point;
// the many dots of a long signal are stamped from one drawn dot instead, in
// the device's pixels, so that a scaled screen copies it rather than
// resampling it.
void FourierSpiralWidget::drawDots(QPainter &painter, const QPolygonF &centres, qreal diameter,
                                   const QColor &fill, bool stamped) const
{
    if (stamped) {
        const qreal ratio = painter.device()->devicePixelRatioF();
        const QImage stamp = dotStamp(diameter, fill, ratio);
        const QPointF halfStamp(stamp.width() / 2.0, stamp.height() / 2.0);
        const QTransform toDevice = painter.deviceTransform();
        painter.save();
        painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
        for (const QPointF &centre : centres)
            painter.drawImage(toDevice.map(centre) - halfStamp, stamp);
        painter.restore();
        return;
    }
    painter.save();
    painter.setPen(plainPen(Qt::black, 1.0));
    painter.setBrush(fill);
    const QPointF halfDiagonal(diameter / 2.0, diameter / 2.0);
    for (const QPointF &centre : centres)
        painter.drawEllipse(QRectF(centre - halfDiagonal, QSizeF(diameter, diameter)));
    painter.restore();
}

// One dot with its outline, centred in a transparent square image of device
// pixels, drawn as a painter on a device of `ratio` device pixels per px draws it.
QImage FourierSpiralWidget::dotStamp(qreal diameter, const QColor &fill, qreal ratio)
{
    const int side = static_cast<int>(std::ceil((diameter + 3.0) * ratio));
    QImage stamp(side, side, QImage::Format_ARGB32_Premultiplied);
    stamp.setDevicePixelRatio(ratio);
    stamp.fill(Qt::transparent);
    {
        QPainter painter(&stamp);
        painter.setPen(plainPen(Qt::black, 1.0));
        painter.setBrush(fill);
        const QPointF centre(side / 2.0 / ratio, side / 2.0 / ratio);
        const QPointF halfDiagonal(diameter / 2.0, diameter / 2.0);
        painter.drawEllipse(QRectF(centre - halfDiagonal, QSizeF(diameter, diameter)));
    }
    stamp.setDevicePixelRatio(1.0); // drawn in device pixels
    return stamp;
}

} // namespace Lore
