/*
 * Checks the geometry behind a 3D view of a helix: sample positions, the curve and its shadows,
 * grid lines and labels, and the thinning that keeps drawing bounded for long signals and large
 * scales. The time axis is x, from -1 to 7; y is the imaginary part and z the negative real part,
 * with values up to 2 either way. A SpiralGeometry is either normalized, with radius 1 and phase
 * 0, or takes magnitude, phase and scale as given. Pixel rules are tested by projecting scene
 * points through spiralSceneTransform and measuring the gaps again, apart from the code under
 * test.
 */
#include "fuzzycompare.h"
#include "spiralgeometry.h"
#include "spiralprojection.h"

#include <QPolygonF>
#include <QRectF>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using Lore::convexHull;
using Lore::gridLineStride;
using Lore::projectedLineGap;
using Lore::SpiralGeometry;
using Lore::steppedCoordinates;
using Lore::ValueLine;

class TestSpiralGeometry : public QObject
{
    Q_OBJECT

private slots:
    void steppedCoordinatesStopAtTheBound_data();
    void steppedCoordinatesStopAtTheBound();
    void steppedCoordinatesEndWhenTheStepIsLostInRounding();
    void radiusAndPhase_data();
    void radiusAndPhase();
    void gridDivisionsAndValueLabels_data();
    void gridDivisionsAndValueLabels();
    void samplePositions_data();
    void samplePositions();
    void sampleIndexTextIsPaddedBelowTen();
    void helixTurnsWithTheSignOfOmega_data();
    void helixTurnsWithTheSignOfOmega();
    void helixSamplesSitOnTheHelix();
    void normalizedHelixStartsAtRealOne();
    void constantComponentIgnoresThePhase();
    void sideWallCircleHasRadiusR();
    void shadowsDropOneCoordinate();
    void gridLineStrideKeepsLinesApart_data();
    void gridLineStrideKeepsLinesApart();
    void valueGridIsThinnedOnlyAtLargeScales_data();
    void valueGridIsThinnedOnlyAtLargeScales();
    void unthinnedValueLinesStepAsBefore();
    void timeTicksAreThinnedOnlyForLongSignals_data();
    void timeTicksAreThinnedOnlyForLongSignals();
    void samplesCrowdOnlyBeyondLessonSizes_data();
    void samplesCrowdOnlyBeyondLessonSizes();
    void helixTurnsAreBoundedByPixels_data();
    void helixTurnsAreBoundedByPixels();
    void labelsAreKeptWithinTheView_data();
    void labelsAreKeptWithinTheView();
    void labelThinningLeavesRoomForTheWidest_data();
    void labelThinningLeavesRoomForTheWidest();
    void floorNumbersDoNotRunIntoEachOther_data();
    void floorNumbersDoNotRunIntoEachOther();
    void convexHullKeepsTheOuterCorners_data();
    void convexHullKeepsTheOuterCorners();
    void mergedTurnsFillTheirBands_data();
    void mergedTurnsFillTheirBands();
    void helixBandIsEmptyWhereTheHelixLeavesAHole();
};

namespace {

constexpr double pi = 3.14159265358979323846;

// Real part of a scene point (z = -real) and its angle in the complex plane.
double angleOf(const QVector3D &point)
{
    return std::atan2(point.y(), -point.z());
}

// Brings an angle into -pi to pi, so that two angles a full turn apart compare as equal: 3 pi / 2
// becomes -pi / 2.
double wrapped(double angle)
{
    return std::remainder(angle, 2.0 * pi);
}

// Total signed angle swept along a curve, in radians.
double sweptAngle(const QVector<QVector3D> &curve)
{
    double total = 0.0;
    for (int i = 1; i < curve.size(); ++i)
        total += wrapped(angleOf(curve[i]) - angleOf(curve[i - 1]));
    return total;
}

// The scale of 0 has no effect, as a normalized geometry ignores scale, magnitude and phase.
SpiralGeometry normalized(unsigned sampleCount)
{
    return SpiralGeometry(sampleCount, 0.0, false, 1.0, 0.0);
}

// Smallest on-screen gap of one scene unit between neighbouring value lines:
// the back wall's horizontal lines.
constexpr double backWallGapPerUnit = 23.75737; // pixels

// Distance in pixels from `point` to the nearest of the segments joining
// consecutive `corners`.
qreal distanceToPolyline(const QPointF &point, const QPolygonF &corners)
{
    // Fewer than two corners have no segment, and this largest value is returned, so a check for a
    // small distance fails.
    qreal nearest = std::numeric_limits<qreal>::max();
    for (int i = 0; i + 1 < corners.size(); ++i) {
        const QPointF along = corners[i + 1] - corners[i];
        const qreal length2 = QPointF::dotProduct(along, along);
        // Where the foot of the perpendicular falls along the segment, 0 at its start and 1 at its
        // end. Clamping picks an end point when the foot lies beyond it. A segment of length 0
        // would divide by zero, so it counts as its first corner.
        const qreal t = length2 > 0.0
            ? std::clamp(QPointF::dotProduct(point - corners[i], along) / length2, 0.0, 1.0)
            : 0.0;
        const QPointF gap = point - (corners[i] + t * along);
        nearest = std::min(nearest, std::hypot(gap.x(), gap.y()));
    }
    return nearest;
}

// How far `point` lies outside the convex polygon `hull` (in the order
// convexHull gives): 0 inside, else its distance past the farthest edge.
qreal distanceOutside(const QPointF &point, const QPolygonF &hull)
{
    // An empty hull also gives 0, as if the point were inside, so callers must check that there is
    // a hull first.
    qreal outside = 0.0;
    for (int i = 0; i < hull.size(); ++i) {
        const QPointF a = hull[i];
        const QPointF b = hull[(i + 1) % hull.size()];
        const QPointF edge = b - a;
        // Repeated corners make an edge without a direction, which can't be divided by its length
        // below.
        const qreal length = std::hypot(edge.x(), edge.y());
        if (length == 0.0)
            continue;
        // Left of every edge is inside.
        const qreal side =
            (edge.x() * (point.y() - a.y()) - edge.y() * (point.x() - a.x())) / length;
        // `side` is the signed distance from the edge's line, positive inside. For the square
        // (0,0), (4,0), (4,4), (0,4) and the point (2,-1), the first edge gives 4 * -1 / 4 = -1,
        // so the point lies 1 outside.
        outside = std::max(outside, -side);
    }
    return outside;
}

QPolygonF projected(const QVector<QVector3D> &points)
{
    return Lore::projectScenePoints(Lore::spiralSceneTransform(), points);
}

QVector<float> coordinatesOf(const QVector<ValueLine> &lines)
{
    QVector<float> coordinates;
    for (const ValueLine &line : lines)
        coordinates.append(line.coordinate);
    return coordinates;
}

} // namespace

// At a step of 0.5 a bound 0.005 short of the last step still lets it in, and one 0.02 short
// doesn't. The tolerance is there because rounding in repeated float additions could otherwise
// drop the line on the box's edge.
void TestSpiralGeometry::steppedCoordinatesStopAtTheBound_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("step");
    QTest::addColumn<float>("bound");
    QTest::addColumn<QVector<float>>("expected");

    QTest::newRow("up to the bound") << 0.0f << 0.5f << 1.0f << QVector<float>{0, 0.5f, 1};
    QTest::newRow("bound just below the last step is tolerated")
        << 0.0f << 0.5f << 0.995f << QVector<float>{0, 0.5f, 1};
    QTest::newRow("bound further below is not")
        << 0.0f << 0.5f << 0.98f << QVector<float>{0, 0.5f};
    QTest::newRow("downward") << -0.5f << -0.5f << -1.5f << QVector<float>{-0.5f, -1, -1.5f};
    QTest::newRow("start beyond the bound") << 1.0f << 0.5f << 0.5f << QVector<float>{};
}

void TestSpiralGeometry::steppedCoordinatesStopAtTheBound()
{
    QFETCH(float, start);
    QFETCH(float, step);
    QFETCH(float, bound);
    QFETCH(QVector<float>, expected);

    QCOMPARE(steppedCoordinates(start, step, bound), expected);
}

// A huge scale makes the grid step smaller than a float step: the loop must
// end instead of adding nothing forever.
void TestSpiralGeometry::steppedCoordinatesEndWhenTheStepIsLostInRounding()
{
    // Floats near 1 are about 1.2e-7 apart, so adding 1e-9 leaves 1.0 unchanged.
    QCOMPARE(steppedCoordinates(1.0f, 1e-9f, 2.0f), QVector<float>{1.0f});
    // An infinite scale makes infinitely many divisions and so a step of 0. One coordinate or none
    // is accepted; what counts is that the call returns.
    const SpiralGeometry infinite(8, qInf(), true, 1.0, 0.0);
    QVERIFY(steppedCoordinates(0.0f, infinite.gridStep(), 2.0f).size() <= 1);
}

// With actual values the radius is 2 * magnitude / Z, where Z is the size of the scale rounded up
// to a whole number and at least 2. Scale 2.1 gives Z = 3, so magnitude 3 reaches the full radius
// 2; scale 10 and magnitude 5 give 2 * 5 / 10 = 1.
void TestSpiralGeometry::radiusAndPhase_data()
{
    QTest::addColumn<bool>("actualValues");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("startPhase");

    QTest::newRow("normalized ignores magnitude and phase")
        << false << 10.0 << 5.0 << 2.0 << 1.0 << 0.0;
    QTest::newRow("normalized with no scale") << false << 0.0 << 0.25 << -1.0 << 1.0 << 0.0;
    QTest::newRow("scale below 2 uses Z = 2") << true << 1.5 << 1.5 << 0.5 << 1.5 << 0.5;
    QTest::newRow("scale 0 uses Z = 2") << true << 0.0 << 1.0 << -3.0 << 1.0 << -3.0;
    QTest::newRow("scale 10, magnitude 5: Z = 10") << true << 10.0 << 5.0 << 1.0 << 1.0 << 1.0;
    QTest::newRow("scale 2.1 rounds Z up to 3") << true << 2.1 << 3.0 << 0.0 << 2.0 << 0.0;
    QTest::newRow("negative scale counts by its size") << true << -4.0 << 4.0 << 0.0 << 2.0 << 0.0;
}

void TestSpiralGeometry::radiusAndPhase()
{
    QFETCH(bool, actualValues);
    QFETCH(double, scale);
    QFETCH(double, magnitude);
    QFETCH(double, phase);
    QFETCH(double, radius);
    QFETCH(double, startPhase);

    const SpiralGeometry geometry(8, scale, actualValues, magnitude, phase);
    LORE_COMPARE_NEAR(geometry.radius(), radius, 1e-12);
    LORE_COMPARE_NEAR(geometry.startPhase(), startPhase, 1e-12);
}

// The four scene units from -2 to 2 are cut into 2 Z divisions, so lines stand half a unit of
// value apart, and the step is 4 / divisions. Scale 10 gives 20 divisions, a step of 0.2 and a
// number at every fourth line.
void TestSpiralGeometry::gridDivisionsAndValueLabels_data()
{
    QTest::addColumn<bool>("actualValues");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("divisions");
    QTest::addColumn<float>("step");
    QTest::addColumn<int>("labelPeriod");

    QTest::newRow("normalized") << false << 10.0 << 4.0 << 1.0f << 1;
    QTest::newRow("scale 1.5") << true << 1.5 << 4.0 << 1.0f << 1;
    QTest::newRow("scale 3") << true << 3.0 << 6.0 << 4.0f / 6 << 1;
    QTest::newRow("scale 4") << true << 4.0 << 8.0 << 0.5f << 2;
    QTest::newRow("scale 6") << true << 6.0 << 12.0 << 4.0f / 12 << 2;
    QTest::newRow("scale 8") << true << 8.0 << 16.0 << 0.25f << 4;
    QTest::newRow("scale 10: every fourth line") << true << 10.0 << 20.0 << 0.2f << 4;
    QTest::newRow("scale 14") << true << 14.0 << 28.0 << 4.0f / 28 << 4;
    QTest::newRow("scale 16") << true << 16.0 << 32.0 << 0.125f << 8;
}

void TestSpiralGeometry::gridDivisionsAndValueLabels()
{
    QFETCH(bool, actualValues);
    QFETCH(double, scale);
    QFETCH(double, divisions);
    QFETCH(float, step);
    QFETCH(int, labelPeriod);

    const SpiralGeometry geometry(8, scale, actualValues, 1.0, 0.0);
    QCOMPARE(geometry.gridDivisions(), divisions);
    QCOMPARE(geometry.gridStep(), step);
    QCOMPARE(geometry.valueLabelPeriod(), labelPeriod);
    // Going up to twice the period takes in three numbered lines, 0 among them, and the unnumbered
    // ones between.
    for (int line = 0; line <= 2 * labelPeriod; ++line)
        QCOMPARE(geometry.isValueLineLabelled(line), line % labelPeriod == 0);
}

// N samples cut the box's length of 8 into N + 1 equal parts, leaving one spacing free at either
// end: 8 / 9 for N = 8. Without samples one part of length 8 is left.
void TestSpiralGeometry::samplePositions_data()
{
    QTest::addColumn<unsigned>("sampleCount");
    QTest::addColumn<float>("spacing");

    QTest::newRow("N = 8") << 8u << 8.0f / 9;
    QTest::newRow("N = 0: the two end ticks") << 0u << 8.0f;
    QTest::newRow("N = 16") << 16u << 8.0f / 17;
    QTest::newRow("N = 32") << 32u << 8.0f / 33;
}

void TestSpiralGeometry::samplePositions()
{
    QFETCH(unsigned, sampleCount);
    QFETCH(float, spacing);

    const SpiralGeometry geometry = normalized(sampleCount);
    QCOMPARE(geometry.sampleSpacing(), spacing);

    // Ticks run from xMin to xMax, one per sample plus both ends.
    const QVector<float> ticks = geometry.timeTicks();
    QCOMPARE(ticks.size(), static_cast<int>(sampleCount) + 2);
    QCOMPARE(ticks.constFirst(), -1.0f);
    LORE_COMPARE_NEAR(ticks.constLast(), 7.0, 1e-5);
    // Sample j stands at tick j + 1, since tick 0 is the box's left edge. For N = 0 the loop is
    // skipped and the two end ticks have been checked above.
    for (unsigned j = 0; j < sampleCount; ++j) {
        LORE_COMPARE_NEAR(geometry.sampleX(j), -1.0 + (j + 1) * 8.0 / (sampleCount + 1), 1e-5);
        LORE_COMPARE_NEAR(ticks[static_cast<int>(j) + 1], geometry.sampleX(j), 1e-5);
    }
}

void TestSpiralGeometry::sampleIndexTextIsPaddedBelowTen()
{
    QCOMPARE(SpiralGeometry::sampleIndexText(0), QStringLiteral("  0"));
    QCOMPARE(SpiralGeometry::sampleIndexText(9), QStringLiteral("  9"));
    QCOMPARE(SpiralGeometry::sampleIndexText(10), QStringLiteral("10"));
    QCOMPARE(SpiralGeometry::sampleIndexText(31), QStringLiteral("31"));
}

// Both signs are here because a negative frequency must turn the other way, with and without a
// start phase.
void TestSpiralGeometry::helixTurnsWithTheSignOfOmega_data()
{
    QTest::addColumn<int>("omega");
    QTest::addColumn<bool>("actualValues");
    QTest::addColumn<double>("phase");

    QTest::newRow("omega 3") << 3 << false << 0.0;
    QTest::newRow("omega -3") << -3 << false << 0.0;
    QTest::newRow("omega 1 with phase") << 1 << true << 2.0;
    QTest::newRow("omega -4 with phase") << -4 << true << -1.0;
}

void TestSpiralGeometry::helixTurnsWithTheSignOfOmega()
{
    QFETCH(int, omega);
    QFETCH(bool, actualValues);
    QFETCH(double, phase);

    // Scale 1 is raised to Z = 2, so magnitude 1 gives radius 1 in the normalized rows and in the
    // others alike.
    const SpiralGeometry geometry(8, 1.0, actualValues, 1.0, phase);
    const QVector<QVector3D> helix = geometry.helix(omega);

    // Fifteen segments to a turn, and one point more than segments: omega -4 gives 60 segments and
    // 61 points.
    const int segments = 15 * std::abs(omega);
    QCOMPARE(helix.size(), segments + 1);
    // One period: from the first sample to the end of the box.
    LORE_COMPARE_NEAR(helix.constFirst().x(), geometry.sampleX(0), 1e-6);
    LORE_COMPARE_NEAR(helix.constLast().x(), 7.0, 1e-5);
    // The sign of the sum tells the sense of turning: omega -4 sweeps -8 pi.
    LORE_COMPARE_NEAR(sweptAngle(helix), 2.0 * pi * omega, 1e-5);
    LORE_COMPARE_NEAR(wrapped(angleOf(helix.constFirst()) - phase), 0.0, 1e-6);
    for (const QVector3D &point : helix)
        LORE_COMPARE_NEAR(std::hypot(point.y(), point.z()), geometry.radius(), 1e-6);
}

// Sample j of frequency omega is at angle 2 pi omega j / N + phi, on the helix.
void TestSpiralGeometry::helixSamplesSitOnTheHelix()
{
    // Z is 3 here, so the radius is 2 * 2 / 3, about 1.33.
    const SpiralGeometry geometry(8, 3.0, true, 2.0, 0.5);
    for (const int omega : {3, -3}) {
        const QVector<QVector3D> samples = geometry.helixSamples(omega);
        QCOMPARE(samples.size(), 8);
        for (int j = 0; j < samples.size(); ++j) {
            LORE_COMPARE_NEAR(samples[j].x(), geometry.sampleX(static_cast<unsigned>(j)), 1e-6);
            // The angle grows past pi with j, so the difference is wrapped before it is compared.
            // For omega 3, sample 1 is at 2 pi * 3 / 8 + 0.5, about 2.86.
            const double expected = 2.0 * pi * omega * j / 8 + 0.5;
            LORE_COMPARE_NEAR(wrapped(angleOf(samples[j]) - expected), 0.0, 1e-5);
            LORE_COMPARE_NEAR(std::hypot(samples[j].y(), samples[j].z()), 2.0 * 2.0 / 3.0, 1e-6);
        }
        // Compared as whole points: the curve has to begin at its first sample.
        QCOMPARE(geometry.helix(omega).constFirst(), samples[0]);
    }
    QVERIFY(SpiralGeometry(0, 0.0, false, 1.0, 0.0).helixSamples(3).isEmpty());
}

void TestSpiralGeometry::normalizedHelixStartsAtRealOne()
{
    // Scale 7, magnitude 6.5 and phase 2.5 are given to show that the normalized form ignores
    // them.
    const SpiralGeometry geometry(16, 7.0, false, 6.5, 2.5);
    const QVector3D start = geometry.helix(2).constFirst();
    QCOMPARE(start.y(), 0.0f);   // imaginary part 0
    QCOMPARE(start.z(), -1.0f);  // real part 1
    const QVector3D firstSample = geometry.helixSamples(2).constFirst();
    QCOMPARE(firstSample, start);
}

// The constant component lies at real value r and imaginary 0, even for phase pi.
void TestSpiralGeometry::constantComponentIgnoresThePhase()
{
    // A phase of pi would move the component to real value -1, so z = -1 below shows that the
    // phase was left out.
    const SpiralGeometry geometry(8, 1.0, true, 1.0, pi);
    const QVector<QVector3D> line = geometry.constantLine();
    QCOMPARE(line.size(), 2);
    QCOMPARE(line[0], QVector3D(geometry.sampleX(0), 0.0f, -1.0f));
    // The line ends at the last sample, 8 / 9 short of the box's edge, unlike the helix, which
    // runs on to x = 7 to complete its period.
    QCOMPARE(line[1], QVector3D(geometry.sampleX(7), 0.0f, -1.0f));
    LORE_COMPARE_NEAR(line[1].x(), 7.0 - 8.0 / 9.0, 1e-6);

    const QVector<QVector3D> samples = geometry.constantSamples();
    QCOMPARE(samples.size(), 8);
    for (int j = 0; j < samples.size(); ++j)
        QCOMPARE(samples[j], QVector3D(geometry.sampleX(static_cast<unsigned>(j)), 0.0f, -1.0f));
}

void TestSpiralGeometry::sideWallCircleHasRadiusR()
{
    // Radius 2 * 3 / 4 = 1.5.
    const SpiralGeometry geometry(8, 4.0, true, 3.0, 0.0);
    const QVector<QVector3D> circle = geometry.sideWallCircle();
    // Twenty corners a tenth of pi apart make one turn. The first corner isn't repeated at the
    // end, so whoever draws the circle has to close it.
    QCOMPARE(circle.size(), 20);
    QCOMPARE(circle.constFirst(), QVector3D(-1.0f, 1.5f, 0.0f));
    for (const QVector3D &corner : circle) {
        QCOMPARE(corner.x(), -1.0f);
        LORE_COMPARE_NEAR(std::hypot(corner.y(), corner.z()), 1.5, 1e-6);
    }
    // Corners a tenth of pi apart: the polygon closes on itself.
    LORE_COMPARE_NEAR(std::atan2(circle[19].z(), circle[19].y()), -pi / 10, 1e-6);
}

// A shadow replaces one coordinate by that of its wall and keeps the other two: y = -2.5 for the
// floor, z = -2.5 for the back wall, x = -1 for the side wall.
void TestSpiralGeometry::shadowsDropOneCoordinate()
{
    const SpiralGeometry geometry = normalized(8);
    const QVector<QVector3D> points{QVector3D(0.5f, 0.75f, -0.25f), QVector3D(3, -1, 1)};
    QCOMPARE(geometry.onFloor(points),
             (QVector<QVector3D>{QVector3D(0.5f, -2.5f, -0.25f), QVector3D(3, -2.5f, 1)}));
    QCOMPARE(geometry.onBackWall(points),
             (QVector<QVector3D>{QVector3D(0.5f, 0.75f, -2.5f), QVector3D(3, -1, -2.5f)}));
    QCOMPARE(geometry.onSideWall(points),
             (QVector<QVector3D>{QVector3D(-1, 0.75f, -0.25f), QVector3D(-1, -1, 1)}));
}

void TestSpiralGeometry::gridLineStrideKeepsLinesApart_data()
{
    QTest::addColumn<qreal>("lineGap"); // pixels
    QTest::addColumn<int>("labelPeriod");
    QTest::addColumn<qint64>("stride");

    QTest::newRow("wide grid: every line") << 4.75 << 4 << qint64(1);
    QTest::newRow("exactly 4 pixels") << 4.0 << 4 << qint64(1);
    QTest::newRow("just below 4 pixels") << 3.96 << 4 << qint64(2);
    QTest::newRow("3 needed, 4 divides the period") << 1.9 << 8 << qint64(4);
    QTest::newRow("smallest divisor that is enough") << 0.7 << 12 << qint64(6);
    // 4 / 0.0475 is about 84.2, so 85 lines are needed. The divisors of 496 go from 62 to 124, and
    // 124 is taken.
    QTest::newRow("large divisor of the period") << 0.0475 << 496 << qint64(124);
    QTest::newRow("period too fine: a multiple of it") << 0.1 << 4 << qint64(40);
    QTest::newRow("no numbered lines") << 2.0 << 1 << qint64(2);
    QTest::newRow("finer than 2^30 lines to the gap") << std::ldexp(1.0, -40) << 4
                                                      << (qint64(1) << 42);
    // No stride can part lines that coincide, so the result stops at 2^62, which still fits a
    // qint64. A gap that isn't a number ends at the same limit.
    QTest::newRow("lines on top of each other") << 0.0 << 4 << (qint64(1) << 62);
    QTest::newRow("no gap at all") << qQNaN() << 4 << (qint64(1) << 62);
}

void TestSpiralGeometry::gridLineStrideKeepsLinesApart()
{
    QFETCH(qreal, lineGap);
    QFETCH(int, labelPeriod);
    QFETCH(qint64, stride);

    QCOMPARE(gridLineStride(lineGap, labelPeriod), stride);
}

// On the back wall the gap is 23.757 pixels times the grid step. Scale 11 has a step of 4 / 22 and
// a gap of 4.3 pixels; scale 12, with 4 / 24, falls to 3.96 and is the first row to be thinned.
void TestSpiralGeometry::valueGridIsThinnedOnlyAtLargeScales_data()
{
    QTest::addColumn<bool>("actualValues");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("stride"); // 0: whatever keeps 4 pixels

    QTest::newRow("normalized") << false << 1000.0 << 1;
    QTest::newRow("scale 1") << true << 1.0 << 1;
    QTest::newRow("scale 1.5") << true << 1.5 << 1;
    QTest::newRow("scale 10") << true << 10.0 << 1;
    QTest::newRow("scale 11: 4.3 pixels apart") << true << 11.0 << 1;
    QTest::newRow("scale 12: 3.96 pixels apart") << true << 12.0 << 2;
    QTest::newRow("scale 20") << true << 20.0 << 2;
    QTest::newRow("scale 1000") << true << 1000.0 << 0;
    QTest::newRow("scale 100000") << true << 100000.0 << 0;
    QTest::newRow("scale 1e9") << true << 1e9 << 0;
    QTest::newRow("scale 1e15: stride beyond 2^30") << true << 1e15 << 0;
    QTest::newRow("scale 1e17") << true << 1e17 << 0;
}

// Every numbered line stays drawn, drawn lines stay 4 pixels apart, and a wall
// gets a bounded number of them however large the scale.
void TestSpiralGeometry::valueGridIsThinnedOnlyAtLargeScales()
{
    QFETCH(bool, actualValues);
    QFETCH(double, scale);
    QFETCH(int, stride);

    const SpiralGeometry geometry(16, scale, actualValues, 1.0, 0.0);
    // Kept in 64 bits: at scale 1e15 the stride is beyond 2^30, as its row says, and far past the
    // range of an int.
    const qint64 k = geometry.valueLineStride(Lore::spiralSceneTransform());
    if (stride != 0)
        QCOMPARE(k, qint64(stride));
    // Every numbered line is drawn, or (grids too fine for that) every drawn
    // line is numbered.
    const qint64 period = geometry.valueLabelPeriod();
    QVERIFY(period % k == 0 || k % period == 0);
    // A little under 4, to leave room for rounding in the float step and in the constant.
    QVERIFY(k * geometry.gridStep() * backWallGapPerUnit >= 3.99);

    const Lore::SpiralBox &box = geometry.box();
    // The upper half starts at the centre line and the lower half one stride below it. The centre
    // is therefore counted once, and the two sizes add up to the lines across the wall.
    const QVector<ValueLine> upper = geometry.valueLinesFromCentre(box.yMax, k);
    const QVector<ValueLine> lower = geometry.valueLinesFromCentre(box.yMin, k);
    const QVector<float> across = geometry.valueLinesAcross(box.yMin, box.yMax, k);
    // Four scene units on the back wall hold at most 95 / 4 gaps.
    QVERIFY2(across.size() <= 25, qPrintable(QString::number(across.size())));
    QCOMPARE(across.size(), upper.size() + lower.size());

    // From the centre line out to the box's edge in strides of k; every
    // numbered line is among them.
    QCOMPARE(upper.constFirst().steps, qint64(0));
    QCOMPARE(upper.constFirst().coordinate, 0.0f);
    const double strideLength = k * static_cast<double>(geometry.gridStep());
    qint64 labelled = 0;
    for (const QVector<ValueLine> *half : {&upper, &lower}) {
        for (int i = 0; i < half->size(); ++i) {
            const ValueLine &line = half->at(i);
            QCOMPARE(line.steps, half->constFirst().steps + i * qint64(k));
            // Steps are counted as positive numbers in both halves, so the lower half's
            // coordinates are compared by size.
            LORE_COMPARE_NEAR(std::abs(line.coordinate), line.steps * geometry.gridStep(), 1e-4);
            if (geometry.isValueLineLabelled(line.steps))
                ++labelled;
        }
        // The last line lies less than one stride from the box's edge at 2, so no line that would
        // fit is left out. The 0.01 here and in the next check allows for rounding.
        QVERIFY(std::abs(half->constLast().coordinate) > 2.0 - strideLength - 0.01);
        QVERIFY(std::abs(half->constLast().coordinate) <= 2.01);
    }
    QCOMPARE(lower.constFirst().steps, qint64(k));
    // Numbered lines that are drawn stand max(k, period) steps apart. At scale 10 a half has 10
    // steps and the period is 4, so 10 / 4 = 2 numbers on either side and the centre make 5.
    const auto halfDivisions = static_cast<qint64>(geometry.gridDivisions() / 2);
    QCOMPARE(labelled, 1 + 2 * (halfDivisions / std::max(k, period)));

    // The lines from edge to edge are the same lines.
    QVector<float> fromCentre = coordinatesOf(lower);
    // The lower half runs downward and the upper one upward, so they are sorted before the
    // comparison. A stride needn't divide the number of lines in a half; the edge-to-edge walk
    // must still land on the lines counted from the centre, not start its own row at the edge.
    fromCentre += coordinatesOf(upper);
    std::sort(fromCentre.begin(), fromCentre.end());
    for (int i = 0; i < across.size(); ++i)
        LORE_COMPARE_NEAR(across[i], fromCentre[i], 1e-4);
}

// Without thinning the lines step from the centre and from the edge exactly
// as a plain single-precision walk does.
void TestSpiralGeometry::unthinnedValueLinesStepAsBefore()
{
    // Steps such as 4 / 6 and 4 / 14 aren't exact in binary, so the order of the float additions
    // shows in the results. The comparison therefore covers the way of stepping as well as the
    // positions.
    for (const double scale : {1.5, 3.0, 7.0, 10.0}) {
        const SpiralGeometry geometry(8, scale, true, 1.0, 0.0);
        const float dy = geometry.gridStep();
        const Lore::SpiralBox &box = geometry.box();
        QCOMPARE(coordinatesOf(geometry.valueLinesFromCentre(box.zMax, 1)),
                 steppedCoordinates(0.0f, dy, box.zMax));
        QCOMPARE(coordinatesOf(geometry.valueLinesFromCentre(box.zMin, 1)),
                 steppedCoordinates(-dy, -dy, box.zMin));
        QCOMPARE(geometry.valueLinesAcross(box.zMin, box.zMax, 1),
                 steppedCoordinates(box.zMin, dy, box.zMax));
        // The lower half leaves the centre to the upper one, so its first line is step 1.
        const QVector<ValueLine> lower = geometry.valueLinesFromCentre(box.yMin, 1);
        for (int i = 0; i < lower.size(); ++i)
            QCOMPARE(lower[i].steps, qint64(i + 1));
    }
}

// The view is 470 pixels wide, and labels move sideways only. A label from 433.9 with width 63
// would end at 496.9, so it is moved to 470 - 63 = 407. If the text is wider than the view the
// left edge wins, which keeps its beginning readable.
void TestSpiralGeometry::labelsAreKeptWithinTheView_data()
{
    QTest::addColumn<QRectF>("textRect");
    QTest::addColumn<QRectF>("placed");

    QTest::newRow("inside: unchanged")
        << QRectF(0.4, 30, 19.5, 15) << QRectF(0.4, 30, 19.5, 15);
    QTest::newRow("out on the left: starts at 0")
        << QRectF(-10.3, 140, 30.7, 15) << QRectF(0, 140, 30.7, 15);
    QTest::newRow("out on the right: ends at the edge")
        << QRectF(433.9, 240, 63, 14) << QRectF(407, 240, 63, 14);
    QTest::newRow("wider than the view: starts at 0")
        << QRectF(-20, 0, 500, 14) << QRectF(0, 0, 500, 14);
}

void TestSpiralGeometry::labelsAreKeptWithinTheView()
{
    QFETCH(QRectF, textRect);
    QFETCH(QRectF, placed);

    QCOMPARE(Lore::keptWithinWidth(textRect, 470.0), placed);
}

// The result is the smallest n for which n gaps hold the widest label and 2 pixels more: 50 + 2
// over gaps of 20 is 2.6, so every third is written. Gaps of 0 or not a number stop at 2^16.
void TestSpiralGeometry::labelThinningLeavesRoomForTheWidest_data()
{
    QTest::addColumn<qreal>("labelGap");    // pixels
    QTest::addColumn<qreal>("widestLabel"); // pixels
    QTest::addColumn<int>("thinning");

    QTest::newRow("room to spare") << 50.6 << 38.5 << 1;
    QTest::newRow("just room for a 2-pixel gap") << 40.0 << 38.0 << 1;
    QTest::newRow("just too little") << 40.0 << 38.5 << 2;
    QTest::newRow("every third") << 20.0 << 50.0 << 3;
    QTest::newRow("labels on top of each other") << 0.0 << 10.0 << (1 << 16);
    QTest::newRow("no gap at all") << qQNaN() << 10.0 << (1 << 16);
}

void TestSpiralGeometry::labelThinningLeavesRoomForTheWidest()
{
    QFETCH(qreal, labelGap);
    QFETCH(qreal, widestLabel);
    QFETCH(int, thinning);

    QCOMPARE(Lore::labelThinning(labelGap, widestLabel), thinning);
}

// The outermost numbered line is the last multiple of the label period within the half: scale 13
// has 13 lines to a side and period 4, which gives 12. An outermost of 0 means that the row
// doesn't fix the number.
void TestSpiralGeometry::floorNumbersDoNotRunIntoEachOther_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<qint64>("outermost");
    QTest::addColumn<bool>("thinned");

    QTest::newRow("scale 10") << 10.0 << qint64(8) << false;
    QTest::newRow("scale 13") << 13.0 << qint64(12) << false;
    QTest::newRow("scale 1000") << 1000.0 << qint64(992) << false;
    QTest::newRow("scale 10000") << 10000.0 << qint64(0) << true;
    QTest::newRow("scale 100000") << 100000.0 << qint64(0) << true;
    QTest::newRow("scale 1e7") << 1e7 << qint64(0) << true;
}

// Numbers along the real axis stand side by side, a few pixels apart in
// height: neighbouring written numbers must leave room for the longest one.
void TestSpiralGeometry::floorNumbersDoNotRunIntoEachOther()
{
    QFETCH(double, scale);
    QFETCH(qint64, outermost);
    QFETCH(bool, thinned);

    const QMatrix4x4 transform = Lore::spiralSceneTransform();
    const SpiralGeometry geometry(16, scale, true, 1.0, 0.0);
    if (outermost != 0)
        QCOMPARE(geometry.outermostLabelledLine(), outermost);
    QCOMPARE(geometry.outermostLabelledLine() % geometry.valueLabelPeriod(), qint64(0));
    QVERIFY(geometry.outermostLabelledLine() * geometry.gridStep() <= 2.01);

    constexpr qreal digitWidth = 9.7; // pixels, about the widget font's
    // The negative number is measured because its minus sign takes room too: "-992" has four
    // characters, about 38.8 pixels.
    const qreal widest =
        digitWidth * QString::number(-geometry.outermostLabelledLine()).size();
    const qint64 period = geometry.floorLabelPeriod(transform, widest);
    // Thinning goes in multiples of the label period, so a number that is written stands at a line
    // meant to have one.
    QCOMPARE(period % geometry.valueLabelPeriod(), qint64(0));
    QCOMPARE(period != geometry.valueLabelPeriod(), thinned);

    // An int holds the stride at the scales of these rows, up to 1e7. A row with a scale such as
    // 1e15 would need qint64.
    const int stride = geometry.valueLineStride(transform);
    QVector<qreal> labelXs;
    for (const float bound : {geometry.box().zMin, geometry.box().zMax}) {
        for (const ValueLine &line : geometry.valueLinesFromCentre(bound, stride)) {
            if (line.steps % period == 0)
                labelXs.append(Lore::projectScenePoint(transform,
                                                       QVector3D(7, -2.5f, line.coordinate)).x());
        }
    }
    // Keeps the loop below from passing with nothing to compare.
    QVERIFY(labelXs.size() >= 3); // the centre and both ends
    std::sort(labelXs.begin(), labelXs.end());
    for (int i = 1; i < labelXs.size(); ++i)
        QVERIFY2(labelXs[i] - labelXs[i - 1] >= widest + 2.0,
                 qPrintable(QString::number(labelXs[i] - labelXs[i - 1])));
}

void TestSpiralGeometry::timeTicksAreThinnedOnlyForLongSignals_data()
{
    QTest::addColumn<unsigned>("sampleCount");
    QTest::addColumn<qint64>("labelStep"); // samples from one number to the next
    QTest::addColumn<bool>("thinned");

    QTest::newRow("1") << 1u << qint64(1) << false;
    QTest::newRow("16") << 16u << qint64(2) << false;
    QTest::newRow("64: 1.8 pixels apart") << 64u << qint64(10) << false;
    QTest::newRow("100: 1.15 pixels apart") << 100u << qint64(10) << true;
    QTest::newRow("4096") << 4096u << qint64(500) << true;
    QTest::newRow("4096, step 1000") << 4096u << qint64(1000) << true;
    QTest::newRow("65536") << 65536u << qint64(10000) << true;
    QTest::newRow("1048576") << 1048576u << qint64(200000) << true;
    QTest::newRow("100000007") << 100000007u << qint64(20000000) << true;
}

// Ticks stay 1.5 pixels apart, as many as the floor has room for, with both
// edges of the box and every numbered tick; short signals keep every tick.
void TestSpiralGeometry::timeTicksAreThinnedOnlyForLongSignals()
{
    QFETCH(unsigned, sampleCount);
    QFETCH(qint64, labelStep);
    QFETCH(bool, thinned);

    const QMatrix4x4 transform = Lore::spiralSceneTransform();
    const SpiralGeometry geometry = normalized(sampleCount);
    const qint64 stride = geometry.timeTickStride(transform, labelStep);
    QCOMPARE(stride > 1, thinned);
    const QVector<Lore::TimeTick> ticks = geometry.drawnTimeTicks(stride);
    // Short signals must get exactly the ticks of timeTicks(), numbered from 0 at the left edge.
    // The checks further down are for thinned ticks.
    if (!thinned) {
        const QVector<float> all = geometry.timeTicks();
        QCOMPARE(ticks.size(), all.size());
        for (int t = 0; t < ticks.size(); ++t) {
            QCOMPARE(ticks[t].index, t);
            QCOMPARE(ticks[t].x, all[t]);
        }
        return;
    }

    // Ticks on the floor run along z and follow one another along x, so this is the distance on
    // screen between two such lines one scene unit apart.
    const qreal floorGap =
        projectedLineGap(transform, QVector3D(0, 0, 1), QVector3D(1, 0, 0));
    // Eight scene units of floor, 1.5 pixels per tick at the least, and the edges.
    QVERIFY2(ticks.size() <= 8.0 * floorGap / 1.5 + 3, qPrintable(QString::number(ticks.size())));
    QCOMPARE(ticks.constFirst().index, 0);
    QCOMPARE(ticks.constFirst().x, -1.0f);
    // N samples make ticks 0 to N + 1, the last being the right edge.
    QCOMPARE(ticks.constLast().index, int(sampleCount + 1));
    QCOMPARE(ticks.constLast().x, 7.0f);
    int labelled = 0;
    // Starting at 1 passes over the left edge, which has no sample. The right edge is kept out of
    // the count below by the comparison with N.
    for (int i = 1; i < ticks.size(); ++i) {
        QVERIFY(ticks[i].index > ticks[i - 1].index);
        LORE_COMPARE_NEAR(ticks[i].x, -1.0 + ticks[i].index * 8.0 / (sampleCount + 1.0), 1e-5);
        // The box's edges are drawn wherever the stride puts its neighbours.
        if (i > 1 && i + 1 < ticks.size())
            QVERIFY((ticks[i].x - ticks[i - 1].x) * floorGap >= 1.49);
        // Tick t stands at sample t - 1.
        if (ticks[i].index - 1 < qint64(sampleCount) && (ticks[i].index - 1) % labelStep == 0)
            ++labelled;
    }
    // The tick of every numbered sample 0, labelStep, ... below N is drawn.
    QCOMPARE(labelled, int((sampleCount - 1) / labelStep + 1));
}

// The limit is 2.5 pixels between neighbouring samples. At 64 samples 65 spacings of 3.2 pixels
// make about 208 pixels, so 83 spacings (N = 82) leave about 2.51 and 84 (N = 83) about 2.48.
void TestSpiralGeometry::samplesCrowdOnlyBeyondLessonSizes_data()
{
    QTest::addColumn<unsigned>("sampleCount");
    QTest::addColumn<bool>("crowded");

    QTest::newRow("8") << 8u << false;
    QTest::newRow("64: 3.2 pixels apart") << 64u << false;
    QTest::newRow("82") << 82u << false;
    QTest::newRow("83") << 83u << true;
    QTest::newRow("4096") << 4096u << true;
}

void TestSpiralGeometry::samplesCrowdOnlyBeyondLessonSizes()
{
    QFETCH(unsigned, sampleCount);
    QFETCH(bool, crowded);

    const QMatrix4x4 transform = Lore::spiralSceneTransform();
    const SpiralGeometry geometry = normalized(sampleCount);
    QCOMPARE(geometry.samplesCrowd(transform), crowded);
    QCOMPARE(geometry.sampleGap(transform) < 2.5, crowded);
    // The gap is measured again here, from the projections of two neighbouring samples on the time
    // axis.
    const QPointF along = Lore::projectScenePoint(transform, QVector3D(geometry.sampleX(1), 0, 0))
        - Lore::projectScenePoint(transform, QVector3D(geometry.sampleX(0), 0, 0));
    LORE_COMPARE_NEAR(geometry.sampleGap(transform), std::hypot(along.x(), along.y()), 1e-3);
}

// The period is about 208 pixels long on screen. 100 turns are some 2.1 pixels apart and stay;
// 2048 would be 0.1 apart and are cut to about 138.
void TestSpiralGeometry::helixTurnsAreBoundedByPixels_data()
{
    QTest::addColumn<unsigned>("sampleCount");
    QTest::addColumn<int>("omega");
    QTest::addColumn<bool>("kept");

    QTest::newRow("N 64, omega 32") << 64u << 32 << true;
    QTest::newRow("N 64, omega -31") << 64u << -31 << true;
    QTest::newRow("N 4096, omega 100") << 4096u << 100 << true;
    QTest::newRow("N 4096, omega 2048") << 4096u << 2048 << false;
    QTest::newRow("N 65536, omega -32767") << 65536u << -32767 << false;
}

// Fewer turns only where neighbouring turns would lie within 1.5 pixels of
// each other, with the sign kept, and never more than fit that pitch.
void TestSpiralGeometry::helixTurnsAreBoundedByPixels()
{
    QFETCH(unsigned, sampleCount);
    QFETCH(int, omega);
    QFETCH(bool, kept);

    const QMatrix4x4 transform = Lore::spiralSceneTransform();
    const SpiralGeometry geometry = normalized(sampleCount);
    const int turns = geometry.drawnTurns(omega, transform);
    QCOMPARE(turns == omega, kept);
    QVERIFY(turns != 0);
    // A changed sign would draw the helix turning the wrong way.
    QCOMPARE(turns > 0, omega > 0);
    const QPointF start = Lore::projectScenePoint(transform, QVector3D(geometry.sampleX(0), 0, 0));
    const QPointF end = Lore::projectScenePoint(transform, QVector3D(7, 0, 0));
    const qreal pitch = std::hypot(end.x() - start.x(), end.y() - start.y()) / std::abs(turns);
    QVERIFY2(pitch >= 1.5, qPrintable(QString::number(pitch)));
    // The upper limit shows that turns aren't cut further than the pitch of 1.5 calls for.
    if (!kept)
        QVERIFY(pitch < 1.6);
    // The reduced number goes back into helix() in place of omega, which bounds the number of
    // points: about 138 turns take some 2,070 points where 2048 turns would take 30,721.
    QCOMPARE(geometry.helix(turns).size(), 15 * std::abs(turns) + 1);
}

// The expected order counts as much as the corners: the lists start at the corner of least y, the
// leftmost of those, and go round with the inside on the left, as distanceOutside relies on.
// Points on an edge, such as (2,0) and (0,2), are dropped, and the first corner isn't repeated.
void TestSpiralGeometry::convexHullKeepsTheOuterCorners_data()
{
    using Points = QVector<QPointF>;
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<QPolygonF>("expected");

    QTest::newRow("square with points inside and on its edges")
        << QPolygonF(Points{{0, 0}, {2, 1}, {4, 0}, {4, 4}, {1, 2}, {0, 4}, {2, 0}, {0, 2}})
        << QPolygonF(Points{{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    QTest::newRow("repeated points") << QPolygonF(Points{{1, 1}, {3, 1}, {1, 1}, {2, 3}, {3, 1}})
                                     << QPolygonF(Points{{1, 1}, {3, 1}, {2, 3}});
    // With no area to enclose, the two ends remain, so a result may have fewer than three corners.
    QTest::newRow("points on one line keep the ends")
        << QPolygonF(Points{{0, 0}, {1, 1}, {3, 3}, {2, 2}}) << QPolygonF(Points{{0, 0}, {3, 3}});
    QTest::newRow("two points") << QPolygonF(Points{{5, 1}, {2, 7}})
                                << QPolygonF(Points{{5, 1}, {2, 7}});
}

void TestSpiralGeometry::convexHullKeepsTheOuterCorners()
{
    QFETCH(QPolygonF, points);
    QFETCH(QPolygonF, expected);

    QCOMPARE(convexHull(points), expected);
}

// A scale of 0 stands for the normalized form. With the others the radius is 2 * magnitude / Z: 2
// * 7.5 / 8 = 1.875 for a large helix and 2 * 0.1 / 3, about 0.07, for a thin one. 83 and 84 turns
// lie on either side of the 2.5 pixel limit.
void TestSpiralGeometry::mergedTurnsFillTheirBands_data()
{
    QTest::addColumn<unsigned>("sampleCount");
    QTest::addColumn<int>("omega");
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("merged");

    QTest::newRow("N 64, omega 32") << 64u << 32 << 1.0 << 0.0 << false;
    QTest::newRow("N 4096, omega 83: 2.51 pixels apart") << 4096u << 83 << 1.0 << 0.0 << false;
    QTest::newRow("N 4096, omega -84: 2.48 pixels apart") << 4096u << -84 << 1.0 << 0.0 << true;
    QTest::newRow("N 4096, omega 2048") << 4096u << 2048 << 1.0 << 0.0 << true;
    QTest::newRow("N 4096, omega -1000, actual") << 4096u << -1000 << 7.5 << 8.0 << true;
    QTest::newRow("N 65536, omega 200, actual, small") << 65536u << 200 << 0.1 << 3.0 << true;
}

// Turns merge once they lie closer than 2.5 pixels along the time axis. Their
// band on each wall and the helix's own band hold every point of the helix or
// of its shadow, and reach no farther than the curve does: every corner of a
// band lies on the curve.
void TestSpiralGeometry::mergedTurnsFillTheirBands()
{
    QFETCH(unsigned, sampleCount);
    QFETCH(int, omega);
    QFETCH(double, magnitude);
    QFETCH(double, scale);
    QFETCH(bool, merged);

    const QMatrix4x4 transform = Lore::spiralSceneTransform();
    const SpiralGeometry geometry(sampleCount, scale, scale > 0.0, magnitude, 0.4);
    QCOMPARE(geometry.turnsMerge(omega, transform), merged);
    const QPointF start = Lore::projectScenePoint(transform, QVector3D(geometry.sampleX(0), 0, 0));
    const QPointF end = Lore::projectScenePoint(transform, QVector3D(7, 0, 0));
    // The pitch on screen, measured along the axis from the first sample to the box's edge and
    // divided by the number of turns whatever their sense.
    const qreal pitch = std::hypot(end.x() - start.x(), end.y() - start.y()) / std::abs(omega);
    QCOMPARE(pitch < 2.5, merged);

    const QVector<QVector3D> helix = geometry.helix(omega);
    // Pairs a band with the curve it has to cover, both in pixels. The floor and back wall bands
    // come as scene points and are projected and hulled here; helixBand projects by itself and
    // gives the finished polygon.
    const struct
    {
        QPolygonF band;
        QPolygonF curve;
    } bands[] = {
        {convexHull(projected(geometry.floorBand())), projected(geometry.onFloor(helix))},
        {convexHull(projected(geometry.backWallBand())), projected(geometry.onBackWall(helix))},
        {geometry.helixBand(transform), projected(helix)},
    };
    for (const auto &band : bands) {
        // Has to come before the loop, since distanceOutside gives 0 for an empty band and would
        // let it pass.
        QVERIFY(band.band.size() >= 4);
        for (const QPointF &point : band.curve) {
            const qreal outside = distanceOutside(point, band.band);
            QVERIFY2(outside < 0.05, qPrintable(QString::number(outside)));
        }
        // The curve passes within one turn's pitch of each corner: the band's
        // corners are the curve's corners in its first and last turn.
        const qreal reach = merged ? pitch : 0.5 * band.band.boundingRect().width();
        for (const QPointF &corner : band.band) {
            const qreal gap = distanceToPolyline(corner, band.curve);
            QVERIFY2(gap <= reach, qPrintable(QString::number(gap)));
        }
    }
}

// A circle wider on screen than the helix is long: the two end circles overlap,
// and no turn of the helix crosses their common part.
void TestSpiralGeometry::helixBandIsEmptyWhereTheHelixLeavesAHole()
{
    const QMatrix4x4 transform = Lore::spiralSceneTransform();
    // Actual values, scale 1 (view scale 2): magnitude 3 gives r = 3.
    const SpiralGeometry wide(65536, 1.0, true, 3.0, 0.0);
    QVERIFY(wide.helixBand(transform).isEmpty());
    // x = 3 is halfway between the box's ends at -1 and 7, on the axis, where the two end circles
    // overlap.
    const QPointF middle = Lore::projectScenePoint(transform, QVector3D(3.0f, 0.0f, 0.0f));
    // Even 2000 turns leave more than 3 pixels free around that point. A filled band would paint
    // over the hole, so an empty one is expected.
    QVERIFY(distanceToPolyline(middle, projected(wide.helix(2000))) > 3.0);

    const SpiralGeometry full(65536, 1.0, true, 2.0, 0.0); // r = 2, as large as a spectrum gives
    QVERIFY(!full.helixBand(transform).isEmpty());
}

// No application object is created: these tests work on numbers and matrices and use no widget or
// font, which is why label widths are given as plain pixel values.
QTEST_APPLESS_MAIN(TestSpiralGeometry)
#include "tst_spiralgeometry.moc"
