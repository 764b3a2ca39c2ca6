#include "fuzzycompare.h"
#include "spiralgeometry.h"

#include <QtTest>

#include <cmath>

using Lore::SpiralGeometry;
using Lore::steppedCoordinates;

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
    void samplePositionsAndTimeLabels_data();
    void samplePositionsAndTimeLabels();
    void sampleIndexTextIsPaddedBelowTen();
    void helixTurnsWithTheSignOfOmega_data();
    void helixTurnsWithTheSignOfOmega();
    void helixSamplesSitOnTheHelix();
    void normalizedHelixStartsAtRealOne();
    void constantComponentIgnoresThePhase();
    void sideWallCircleHasRadiusR();
    void shadowsDropOneCoordinate();
};

namespace {

constexpr double pi = 3.14159265358979323846;

// Real part of a scene point (z = -real) and its angle in the complex plane.
double angleOf(const QVector3D &point)
{
    return std::atan2(point.y(), -point.z());
}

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

SpiralGeometry normalized(unsigned sampleCount)
{
    return SpiralGeometry(sampleCount, 0.0, false, 1.0, 0.0);
}

} // namespace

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
    QCOMPARE(steppedCoordinates(1.0f, 1e-9f, 2.0f), QVector<float>{1.0f});
    const SpiralGeometry infinite(8, qInf(), true, 1.0, 0.0);
    QVERIFY(steppedCoordinates(0.0f, infinite.gridStep(), 2.0f).size() <= 1);
}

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
    for (int line = 0; line <= 2 * labelPeriod; ++line)
        QCOMPARE(geometry.isValueLineLabelled(line), line % labelPeriod == 0);
}

void TestSpiralGeometry::samplePositionsAndTimeLabels_data()
{
    QTest::addColumn<unsigned>("sampleCount");
    QTest::addColumn<float>("spacing");
    QTest::addColumn<int>("labelPeriod");
    QTest::addColumn<QStringList>("tickLabels"); // "" for an unlabelled tick

    QTest::newRow("N = 8") << 8u << 8.0f / 9 << 1
                           << QStringList{"", "  0", "  1", "  2", "  3", "  4", "  5", "  6",
                                          "  7", "  8"};
    QTest::newRow("N = 0: the two end ticks") << 0u << 8.0f << 1 << QStringList{"", "  0"};
    QTest::newRow("N = 16") << 16u << 8.0f / 17 << 2
                            << QStringList{"", "  0", "", "  2", "", "  4", "", "  6", "",
                                           "  8", "", "10", "", "12", "", "14", "", "16"};
    QTest::newRow("N = 32: every fourth tick") << 32u << 8.0f / 33 << 4 << QStringList();
}

void TestSpiralGeometry::samplePositionsAndTimeLabels()
{
    QFETCH(unsigned, sampleCount);
    QFETCH(float, spacing);
    QFETCH(int, labelPeriod);
    QFETCH(QStringList, tickLabels);

    const SpiralGeometry geometry = normalized(sampleCount);
    QCOMPARE(geometry.sampleSpacing(), spacing);
    QCOMPARE(geometry.timeLabelPeriod(), labelPeriod);

    // Ticks run from xMin to xMax, one per sample plus both ends.
    const QVector<float> ticks = geometry.timeTicks();
    QCOMPARE(ticks.size(), static_cast<int>(sampleCount) + 2);
    QCOMPARE(ticks.constFirst(), -1.0f);
    LORE_COMPARE_NEAR(ticks.constLast(), 7.0, 1e-5);
    for (unsigned j = 0; j < sampleCount; ++j) {
        LORE_COMPARE_NEAR(geometry.sampleX(j), -1.0 + (j + 1) * 8.0 / (sampleCount + 1), 1e-5);
        LORE_COMPARE_NEAR(ticks[static_cast<int>(j) + 1], geometry.sampleX(j), 1e-5);
    }

    if (tickLabels.isEmpty())
        return;
    QCOMPARE(tickLabels.size(), ticks.size());
    for (int t = 0; t < ticks.size(); ++t) {
        const QString label = geometry.isTimeTickLabelled(t)
            ? SpiralGeometry::sampleIndexText(t - 1)
            : QString();
        QCOMPARE(label, tickLabels[t]);
    }
}

void TestSpiralGeometry::sampleIndexTextIsPaddedBelowTen()
{
    QCOMPARE(SpiralGeometry::sampleIndexText(0), QStringLiteral("  0"));
    QCOMPARE(SpiralGeometry::sampleIndexText(9), QStringLiteral("  9"));
    QCOMPARE(SpiralGeometry::sampleIndexText(10), QStringLiteral("10"));
    QCOMPARE(SpiralGeometry::sampleIndexText(31), QStringLiteral("31"));
}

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

    const SpiralGeometry geometry(8, 1.0, actualValues, 1.0, phase);
    const QVector<QVector3D> helix = geometry.helix(omega);

    const int segments = 15 * std::abs(omega);
    QCOMPARE(helix.size(), segments + 1);
    // One period: from the first sample to the end of the box.
    LORE_COMPARE_NEAR(helix.constFirst().x(), geometry.sampleX(0), 1e-6);
    LORE_COMPARE_NEAR(helix.constLast().x(), 7.0, 1e-5);
    LORE_COMPARE_NEAR(sweptAngle(helix), 2.0 * pi * omega, 1e-5);
    LORE_COMPARE_NEAR(wrapped(angleOf(helix.constFirst()) - phase), 0.0, 1e-6);
    for (const QVector3D &point : helix)
        LORE_COMPARE_NEAR(std::hypot(point.y(), point.z()), geometry.radius(), 1e-6);
}

// Sample j of frequency omega is at angle 2 pi omega j / N + phi, on the helix.
void TestSpiralGeometry::helixSamplesSitOnTheHelix()
{
    const SpiralGeometry geometry(8, 3.0, true, 2.0, 0.5);
    for (const int omega : {3, -3}) {
        const QVector<QVector3D> samples = geometry.helixSamples(omega);
        QCOMPARE(samples.size(), 8);
        for (int j = 0; j < samples.size(); ++j) {
            LORE_COMPARE_NEAR(samples[j].x(), geometry.sampleX(static_cast<unsigned>(j)), 1e-6);
            const double expected = 2.0 * pi * omega * j / 8 + 0.5;
            LORE_COMPARE_NEAR(wrapped(angleOf(samples[j]) - expected), 0.0, 1e-5);
            LORE_COMPARE_NEAR(std::hypot(samples[j].y(), samples[j].z()), 2.0 * 2.0 / 3.0, 1e-6);
        }
        QCOMPARE(geometry.helix(omega).constFirst(), samples[0]);
    }
    QVERIFY(SpiralGeometry(0, 0.0, false, 1.0, 0.0).helixSamples(3).isEmpty());
}

void TestSpiralGeometry::normalizedHelixStartsAtRealOne()
{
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
    const SpiralGeometry geometry(8, 1.0, true, 1.0, pi);
    const QVector<QVector3D> line = geometry.constantLine();
    QCOMPARE(line.size(), 2);
    QCOMPARE(line[0], QVector3D(geometry.sampleX(0), 0.0f, -1.0f));
    QCOMPARE(line[1], QVector3D(geometry.sampleX(7), 0.0f, -1.0f));
    LORE_COMPARE_NEAR(line[1].x(), 7.0 - 8.0 / 9.0, 1e-6);

    const QVector<QVector3D> samples = geometry.constantSamples();
    QCOMPARE(samples.size(), 8);
    for (int j = 0; j < samples.size(); ++j)
        QCOMPARE(samples[j], QVector3D(geometry.sampleX(static_cast<unsigned>(j)), 0.0f, -1.0f));
}

void TestSpiralGeometry::sideWallCircleHasRadiusR()
{
    const SpiralGeometry geometry(8, 4.0, true, 3.0, 0.0);
    const QVector<QVector3D> circle = geometry.sideWallCircle();
    QCOMPARE(circle.size(), 20);
    QCOMPARE(circle.constFirst(), QVector3D(-1.0f, 1.5f, 0.0f));
    for (const QVector3D &corner : circle) {
        QCOMPARE(corner.x(), -1.0f);
        LORE_COMPARE_NEAR(std::hypot(corner.y(), corner.z()), 1.5, 1e-6);
    }
    // Corners a tenth of pi apart: the polygon closes on itself.
    LORE_COMPARE_NEAR(std::atan2(circle[19].z(), circle[19].y()), -pi / 10, 1e-6);
}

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

QTEST_APPLESS_MAIN(TestSpiralGeometry)
#include "tst_spiralgeometry.moc"
