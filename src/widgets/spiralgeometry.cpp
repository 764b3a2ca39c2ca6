#include "spiralgeometry.h"

#include "spiralprojection.h"

#include <QMatrix4x4>
#include <QPair>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr float loopTolerance = 0.01f;      // scene units
constexpr double normalizedRadius = 1.0;    // scene units
constexpr double smallestViewScale = 2.0;   // units of magnitude across the half box
constexpr double normalizedDivisions = 4.0; // grid steps across the box
constexpr int sideWallCircleCorners = 20;
constexpr float sideWallCircleStep = 0.31415927f; // radians, a tenth of pi
// Keeps label periods of absurdly fine grids inside int.
constexpr float largestLabelPeriod = 1 << 30;
// Closest drawn grid lines may come on screen before they blur into a solid wall.
constexpr qreal smallestGridGap = 4.0; // pixels
// Beyond this stride the grid is left denser than smallestGridGap; it keeps the
// grid step counts of a wall well inside qint64.
constexpr qint64 largestGridStride = qint64(1) << 62;
// A wall never gets more value lines than this, even where the grid is finer
// than any stride can thin (scales beyond 1e18); no screen shows as many.
constexpr int largestValueLineCount = 4096;
// Time ticks closer than this are thinned out. Below the value grid's gap so
// that the grid of a 64-sample signal (1.8 pixels) is drawn whole.
constexpr qreal smallestTickGap = 1.5; // pixels
// Samples closer than this along the time axis crowd into a band; their dots
// are then drawn only where they would show (a 64-sample signal's are 3.2
// pixels apart and all drawn).
constexpr qreal smallestSampleGap = 2.5; // pixels
// Helix turns closer than this along the time axis overlap into one band
// under the 2 and 3 pixel pens; fewer turns paint the same band.
constexpr qreal smallestTurnPitch = 1.5; // pixels
// Helix turns closer than this leave no gap between them under those pens
// (the back wall's strands, crossing the time axis at 62 degrees, lie 0.88
// pitch apart): the turns show as the band they cover.
constexpr qreal mergedTurnPitch = 2.5; // pixels
// Least room between neighbouring numbers written side by side.
constexpr qreal smallestLabelGap = 2.0; // pixels
constexpr int largestLabelThinning = 1 << 16;
constexpr double largestLineCount = 1e18; // grid steps, inside qint64

bool withinBound(float coordinate, float step, float bound)
{
    return step > 0.0f ? coordinate <= bound + loopTolerance
                       : coordinate >= bound - loopTolerance;
}

// Fine grids number every second line, or every fourth (or a multiple of four)
// once there are five or more lines to a scene unit.
int valueLabelPeriodFor(float dy)
{
    const float perUnit = std::min(std::floor(1.0f / dy), largestLabelPeriod);
    if (!(perUnit > 1.0f))
        return 1;
    const int lines = static_cast<int>(perUnit);
    return lines < 5 ? lines - lines % 2 : lines - lines % 4;
}

// The smallest divisor of `number` that is at least `least`, or 0 when none is.
qint64 smallestDivisorFrom(qint64 least, int number)
{
    int best = 0;
    for (int small = 1; small <= number / small; ++small) {
        if (number % small != 0)
            continue;
        const int large = number / small;
        if (small >= least)
            return small;
        if (large >= least)
            best = large;
    }
    return best;
}

} // namespace

qint64 gridLineStride(qreal lineGap, int labelPeriod, qreal smallestGap)
{
    if (lineGap >= smallestGap)
        return 1;
    const qint64 largestMultiple = largestGridStride - largestGridStride % labelPeriod;
    const qreal needed = std::ceil(smallestGap / lineGap);
    if (!(needed <= static_cast<qreal>(largestMultiple))) // also a gap of zero or NaN
        return largestMultiple;
    const auto least = static_cast<qint64>(needed);
    if (least <= labelPeriod)
        return smallestDivisorFrom(least, labelPeriod);
    return (least + labelPeriod - 1) / labelPeriod * labelPeriod;
}

QRectF keptWithinWidth(const QRectF &textRect, qreal viewWidth)
{
    qreal shift = 0.0;
    if (textRect.right() > viewWidth)
        shift = viewWidth - textRect.right();
    if (textRect.left() + shift < 0.0)
        shift = -textRect.left();
    return textRect.translated(shift, 0.0);
}

int labelThinning(qreal labelGap, qreal widestLabel)
{
    const qreal needed = std::ceil((widestLabel + smallestLabelGap) / labelGap);
    if (!(needed <= largestLabelThinning)) // also a gap of zero or NaN
        return largestLabelThinning;
    return std::max(1, static_cast<int>(needed));
}

QPolygonF convexHull(QPolygonF points)
{
    if (points.size() < 3)
        return points;
    std::sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    // Andrew's monotone chain: one half from left to right, the other back.
    const auto turnsLeft = [](const QPointF &o, const QPointF &a, const QPointF &b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x()) > 0.0;
    };
    QPolygonF hull;
    hull.reserve(2 * points.size());
    for (int pass = 0; pass < 2; ++pass) {
        const int chainStart = hull.size();
        for (int i = 0; i < points.size(); ++i) {
            const QPointF &point = pass == 0 ? points[i] : points[points.size() - 1 - i];
            while (hull.size() >= chainStart + 2
                   && !turnsLeft(hull[hull.size() - 2], hull.last(), point))
                hull.removeLast();
            hull.append(point);
        }
        hull.removeLast(); // the first point of the other chain
    }
    return hull;
}

QVector<float> steppedCoordinates(float start, float step, float bound, int largestCount)
{
    QVector<float> coordinates;
    for (float coordinate = start;
         withinBound(coordinate, step, bound) && coordinates.size() < largestCount;
         coordinate += step) {
        coordinates.append(coordinate);
        if (coordinate + step == coordinate)
            break;
    }
    return coordinates;
}

SpiralGeometry::SpiralGeometry(unsigned sampleCount, double scale, bool showActualValues,
                               double magnitude, double phase)
    : samples(sampleCount)
{
    dx = (sceneBox.xMax - sceneBox.xMin) / (static_cast<float>(sampleCount) + 1.0f);

    const double absoluteScale = std::abs(scale);
    const bool smallScale = absoluteScale < smallestViewScale;
    if (showActualValues) {
        const double viewScale = smallScale ? smallestViewScale : std::ceil(absoluteScale);
        r = 2.0 * magnitude / viewScale;
        phi = phase;
    } else {
        r = normalizedRadius;
        phi = 0.0;
    }
    divisions = (!showActualValues || smallScale) ? normalizedDivisions
                                                  : 2.0 * std::ceil(absoluteScale);
    dy = (sceneBox.yMax - sceneBox.yMin) / static_cast<float>(divisions);
    valuePeriod = valueLabelPeriodFor(dy);
}

float SpiralGeometry::sampleX(unsigned j) const
{
    return sceneBox.xMin + static_cast<float>(j + 1) * dx;
}

QVector<float> SpiralGeometry::timeTicks() const
{
    return steppedCoordinates(sceneBox.xMin, dx, sceneBox.xMax);
}

bool SpiralGeometry::isValueLineLabelled(qint64 line) const
{
    return line % valuePeriod == 0;
}

qint64 SpiralGeometry::timeTickStride(const QMatrix4x4 &transform, qint64 labelStep) const
{
    const QVector3D alongX(1.0f, 0.0f, 0.0f);
    const qreal gapPerSceneUnit = std::min(
        projectedLineGap(transform, QVector3D(0.0f, 0.0f, 1.0f), alongX),  // floor
        projectedLineGap(transform, QVector3D(0.0f, 1.0f, 0.0f), alongX)); // back wall
    const auto labelPeriod = static_cast<int>(std::clamp<qint64>(labelStep, 1, 1 << 30));
    return gridLineStride(gapPerSceneUnit * static_cast<qreal>(dx), labelPeriod, smallestTickGap);
}

QVector<TimeTick> SpiralGeometry::drawnTimeTicks(qint64 stride) const
{
    QVector<TimeTick> ticks;
    if (stride <= 1) {
        const QVector<float> xs = timeTicks();
        ticks.reserve(xs.size());
        for (int t = 0; t < xs.size(); ++t)
            ticks.append({t, xs[t]});
        return ticks;
    }
    // The ticks of samples 0, stride, 2 stride, ..., so that numbered ticks
    // stay, and both edges of the box.
    const qint64 lastTick = static_cast<qint64>(samples) + 1;
    ticks.append({0, sceneBox.xMin});
    for (qint64 t = 1; t < lastTick; t += stride)
        ticks.append({static_cast<int>(t), sceneBox.xMin + static_cast<float>(t) * dx});
    ticks.append({static_cast<int>(lastTick), sceneBox.xMax});
    return ticks;
}

qreal SpiralGeometry::sampleGap(const QMatrix4x4 &transform) const
{
    const QPointF along = projectScenePoint(transform, QVector3D(1.0f, 0.0f, 0.0f))
        - projectScenePoint(transform, QVector3D());
    return std::hypot(along.x(), along.y()) * static_cast<qreal>(dx);
}

bool SpiralGeometry::samplesCrowd(const QMatrix4x4 &transform) const
{
    return sampleGap(transform) < smallestSampleGap;
}

qreal SpiralGeometry::helixLength(const QMatrix4x4 &transform) const
{
    const QPointF along = projectScenePoint(transform, QVector3D(1.0f, 0.0f, 0.0f))
        - projectScenePoint(transform, QVector3D());
    return std::hypot(along.x(), along.y())
        * static_cast<qreal>(sceneBox.xMax - sceneBox.xMin - dx);
}

int SpiralGeometry::drawnTurns(int omega, const QMatrix4x4 &transform) const
{
    const int mostTurns = std::max(1, static_cast<int>(helixLength(transform) / smallestTurnPitch));
    return std::abs(omega) <= mostTurns ? omega : (omega > 0 ? mostTurns : -mostTurns);
}

bool SpiralGeometry::turnsMerge(int omega, const QMatrix4x4 &transform) const
{
    return helixLength(transform) < mergedTurnPitch * std::abs(static_cast<qreal>(omega));
}

QVector<QVector3D> SpiralGeometry::turnCorners() const
{
    QVector<QVector3D> corners;
    corners.reserve(segmentsPerTurn);
    for (int k = 0; k < segmentsPerTurn; ++k)
        corners.append(pointAtPhase(sceneBox.xMin + dx,
                                    static_cast<float>(2.0 * pi * k / segmentsPerTurn + phi)));
    return corners;
}

QVector<QVector3D> SpiralGeometry::floorBand() const
{
    return bandOnWall(2, 1, sceneBox.floorY());
}

QVector<QVector3D> SpiralGeometry::backWallBand() const
{
    return bandOnWall(1, 2, sceneBox.backWallZ());
}

QVector<QVector3D> SpiralGeometry::bandOnWall(int across, int dropped, float wall) const
{
    float least = std::numeric_limits<float>::max();
    float most = std::numeric_limits<float>::lowest();
    for (const QVector3D &corner : turnCorners()) {
        least = std::min(least, corner[across]);
        most = std::max(most, corner[across]);
    }
    const float xStart = sceneBox.xMin + dx;
    QVector<QVector3D> band;
    const QPair<float, float> corners[] = {{xStart, least},
                                           {sceneBox.xMax, least},
                                           {sceneBox.xMax, most},
                                           {xStart, most}};
    for (const QPair<float, float> &at : corners) {
        QVector3D corner(at.first, 0.0f, 0.0f);
        corner[across] = at.second;
        corner[dropped] = wall;
        band.append(corner);
    }
    return band;
}

QPolygonF SpiralGeometry::helixBand(const QMatrix4x4 &transform) const
{
    const float xStart = sceneBox.xMin + dx;
    const QPointF centre = projectScenePoint(transform, QVector3D(xStart, 0.0f, 0.0f));
    const QPointF sweep =
        projectScenePoint(transform, QVector3D(sceneBox.xMax, 0.0f, 0.0f)) - centre;
    // The circle on screen is centre + a * up + b * across with a^2 + b^2 <= 1;
    // two of them overlap when half the sweep between them lies inside one.
    const auto radius = static_cast<float>(r);
    const QPointF up = projectScenePoint(transform, QVector3D(xStart, radius, 0.0f)) - centre;
    const QPointF across = projectScenePoint(transform, QVector3D(xStart, 0.0f, -radius)) - centre;
    const qreal determinant = up.x() * across.y() - up.y() * across.x();
    if (determinant != 0.0) {
        const qreal a = (sweep.x() * across.y() - sweep.y() * across.x()) / (2.0 * determinant);
        const qreal b = (up.x() * sweep.y() - up.y() * sweep.x()) / (2.0 * determinant);
        if (a * a + b * b < 1.0)
            return QPolygonF();
    }
    QPolygonF ends;
    ends.reserve(2 * segmentsPerTurn);
    for (const QVector3D &corner : turnCorners()) {
        const QPointF onCircle = projectScenePoint(transform, corner) - centre;
        ends.append(centre + onCircle);
        ends.append(centre + sweep + onCircle);
    }
    return convexHull(ends);
}

qint64 SpiralGeometry::valueLineStride(const QMatrix4x4 &transform) const
{
    const QVector3D alongX(1.0f, 0.0f, 0.0f);
    const QVector3D alongY(0.0f, 1.0f, 0.0f);
    const QVector3D alongZ(0.0f, 0.0f, 1.0f);
    const qreal gapPerSceneUnit = std::min({
        projectedLineGap(transform, alongX, alongY), // back wall, horizontal
        projectedLineGap(transform, alongX, alongZ), // floor, along the time axis
        projectedLineGap(transform, alongZ, alongY), // side wall, across
        projectedLineGap(transform, alongY, alongZ), // side wall, upright
    });
    return gridLineStride(gapPerSceneUnit * static_cast<qreal>(dy), valuePeriod, smallestGridGap);
}

QVector<ValueLine> SpiralGeometry::valueLinesFromCentre(float bound, qint64 stride) const
{
    const bool positiveHalf = bound > 0.0f;
    const float step = std::copysign(static_cast<float>(stride) * dy, bound);
    const QVector<float> coordinates = steppedCoordinates(positiveHalf ? 0.0f : step, step, bound,
                                                          largestValueLineCount);
    QVector<ValueLine> lines;
    lines.reserve(coordinates.size());
    qint64 steps = positiveHalf ? 0 : stride;
    for (const float coordinate : coordinates) {
        lines.append({coordinate, steps});
        steps += stride;
    }
    return lines;
}

QVector<float> SpiralGeometry::valueLinesAcross(float from, float to, qint64 stride) const
{
    // The edge lies half the divisions away from the centre; start on the
    // first drawn line after it.
    const double stepsToFirst = std::fmod(divisions / 2.0, static_cast<double>(stride));
    return steppedCoordinates(from + static_cast<float>(stepsToFirst) * dy,
                              static_cast<float>(stride) * dy, to, 2 * largestValueLineCount);
}

qint64 SpiralGeometry::outermostLabelledLine() const
{
    // Scales beyond any real spectrum (or infinite) stop at a number that fits.
    const double half = divisions / 2.0;
    const auto halfDivisions = half < largestLineCount ? static_cast<qint64>(half)
                                                       : static_cast<qint64>(largestLineCount);
    return halfDivisions - halfDivisions % valuePeriod;
}

qint64 SpiralGeometry::floorLabelPeriod(const QMatrix4x4 &transform, qreal widestLabel) const
{
    // The numbers stand at the lines' ends along the real axis, one above the
    // other by only a few pixels: their horizontal distance decides.
    const QPointF origin = projectScenePoint(transform, QVector3D());
    const QPointF alongZ = projectScenePoint(transform, QVector3D(0.0f, 0.0f, 1.0f)) - origin;
    const qreal labelGap = std::abs(alongZ.x()) * valuePeriod * static_cast<qreal>(dy);
    return static_cast<qint64>(valuePeriod) * labelThinning(labelGap, widestLabel);
}

QString SpiralGeometry::sampleIndexText(int index)
{
    const QString number = QString::number(index);
    return index < 10 ? QStringLiteral("  ") + number : number;
}

QVector3D SpiralGeometry::pointAtPhase(float x, float theta) const
{
    return QVector3D(x, static_cast<float>(r * std::sin(theta)),
                     static_cast<float>(-r * std::cos(theta)));
}

QVector<QVector3D> SpiralGeometry::helix(int omega) const
{
    const int segments = segmentsPerTurn * std::abs(omega);
    const double turnStep = 2.0 * omega * pi / segments; // radians per segment
    const float xStart = sceneBox.xMin + dx;
    const float xStep = (sceneBox.xMax - sceneBox.xMin - dx) / static_cast<float>(segments);
    QVector<QVector3D> points;
    points.reserve(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        const float theta = static_cast<float>(turnStep * i + phi);
        points.append(pointAtPhase(xStart + static_cast<float>(i) * xStep, theta));
    }
    return points;
}

QVector<QVector3D> SpiralGeometry::helixSamples(int omega) const
{
    QVector<QVector3D> points;
    points.reserve(static_cast<int>(samples));
    const double sampleStep = 2.0 * omega * pi / samples; // radians per sample
    for (unsigned j = 0; j < samples; ++j) {
        const float theta = static_cast<float>(sampleStep * j + phi);
        points.append(pointAtPhase(sampleX(j), theta));
    }
    return points;
}

QVector<QVector3D> SpiralGeometry::sideWallCircle() const
{
    QVector<QVector3D> corners;
    corners.reserve(sideWallCircleCorners);
    for (int k = 0; k < sideWallCircleCorners; ++k) {
        const float angle = static_cast<float>(k) * sideWallCircleStep;
        corners.append(QVector3D(sceneBox.xMin, static_cast<float>(r * std::cos(angle)),
                                 static_cast<float>(r * std::sin(angle))));
    }
    return corners;
}

QVector<QVector3D> SpiralGeometry::constantLine() const
{
    const float z = static_cast<float>(-r);
    return {QVector3D(sceneBox.xMin + dx, 0.0f, z), QVector3D(sceneBox.xMax - dx, 0.0f, z)};
}

QVector<QVector3D> SpiralGeometry::constantSamples() const
{
    QVector<QVector3D> points;
    points.reserve(static_cast<int>(samples));
    for (unsigned j = 0; j < samples; ++j)
        points.append(QVector3D(sampleX(j), 0.0f, static_cast<float>(-r)));
    return points;
}

QVector<QVector3D> SpiralGeometry::onFloor(const QVector<QVector3D> &points) const
{
    QVector<QVector3D> shadow = points;
    for (QVector3D &point : shadow)
        point.setY(sceneBox.floorY());
    return shadow;
}

QVector<QVector3D> SpiralGeometry::onBackWall(const QVector<QVector3D> &points) const
{
    QVector<QVector3D> shadow = points;
    for (QVector3D &point : shadow)
        point.setZ(sceneBox.backWallZ());
    return shadow;
}

QVector<QVector3D> SpiralGeometry::onSideWall(const QVector<QVector3D> &points) const
{
    QVector<QVector3D> shadow = points;
    for (QVector3D &point : shadow)
        point.setX(sceneBox.xMin);
    return shadow;
}

} // namespace Lore
