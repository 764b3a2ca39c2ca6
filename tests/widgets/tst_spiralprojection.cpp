/*
 * Checks the fixed mapping from scene coordinates to view pixels as plain arithmetic, without
 * creating a widget. The tests share one transform function and compare its results with numbers
 * written into their data tables. First the matrix is taken apart into its offset and the slope
 * along each axis, then whole points are projected, and finally the on-screen distance between
 * parallel lines is measured. The later expectations follow from the first table's coefficients,
 * so a change to the projection means recomputing all three tables together.
 */
#include "spiralprojection.h"

#include <QtTest>

#include <cmath>

using Lore::projectedLineGap;
using Lore::projectScenePoint;
using Lore::spiralSceneTransform;

class TestSpiralProjection : public QObject
{
    Q_OBJECT

private slots:
    void rowsMatchTheViewFormula_data();
    void rowsMatchTheViewFormula();
    void examplePointsLandOnTheirPixels_data();
    void examplePointsLandOnTheirPixels();
    void gapsBetweenProjectedGridLines_data();
    void gapsBetweenProjectedGridLines();
};

namespace {

// The matrix is single precision: at ~170 pixels a float step is ~1.5e-5, and
// Qt 5 and Qt 6 multiply its factors in different orders, so "to five
// decimals" means within two float steps.
constexpr double fiveDecimals = 3e-5;

QPointF pixelOf(float x, float y, float z)
{
    return projectScenePoint(spiralSceneTransform(), QVector3D(x, y, z));
}

// The bound is inclusive, and a NaN fails because every comparison with it is false.
bool within(double actual, double expected, double tolerance)
{
    return std::abs(actual - expected) <= tolerance;
}

QByteArray describe(QPointF actual, QPointF expected)
{
    return QByteArray("actual (") + QByteArray::number(actual.x(), 'f', 6) + ", "
        + QByteArray::number(actual.y(), 'f', 6) + ") expected ("
        + QByteArray::number(expected.x(), 'f', 6) + ", "
        + QByteArray::number(expected.y(), 'f', 6) + ")";
}

} // namespace

// px = 22.98905 x + 0 y - 50.57592 z + 171.83722
// py = 12.14655 x - 26.86965 y + 5.52116 z + 91.92817
void TestSpiralProjection::rowsMatchTheViewFormula_data()
{
    QTest::addColumn<QVector3D>("unit");
    QTest::addColumn<QPointF>("coefficients");

    QTest::newRow("x") << QVector3D(1, 0, 0) << QPointF(22.98905, 12.14655);
    // The minus sign turns the axis over: scene y grows upwards, pixel y downwards.
    QTest::newRow("y") << QVector3D(0, 1, 0) << QPointF(0.0, -26.86965);
    QTest::newRow("z") << QVector3D(0, 0, 1) << QPointF(-50.57592, 5.52116);
}

void TestSpiralProjection::rowsMatchTheViewFormula()
{
    QFETCH(QVector3D, unit);
    QFETCH(QPointF, coefficients);

    const QMatrix4x4 transform = spiralSceneTransform();
    // A default QVector3D is the zero vector, so its projection is the bare offset of both
    // formulas.
    const QPointF origin = projectScenePoint(transform, QVector3D());
    QVERIFY2(within(origin.x(), 171.83722, fiveDecimals)
                 && within(origin.y(), 91.92817, fiveDecimals),
             describe(origin, QPointF(171.83722, 91.92817)).constData());

    // Differences at scale 100 keep the float rounding of the offset out of the slope.
    const QPointF far = projectScenePoint(transform, 100.0f * unit);
    // For the x row, far.x is about 2470.742; less 171.837 and divided by 100 this gives 22.98905.
    // A float step near 2470 is about 2.4e-4, which the division shrinks to 2.4e-6, well below the
    // tolerance.
    const QPointF slope = (far - origin) / 100.0;
    QVERIFY2(within(slope.x(), coefficients.x(), fiveDecimals)
                 && within(slope.y(), coefficients.y(), fiveDecimals),
             describe(slope, coefficients).constData());

    // The third row is zero and the fourth keeps w = 1: no perspective division.
    QCOMPARE(transform.row(2), QVector4D(0, 0, 0, 0));
    QCOMPARE(transform.row(3), QVector4D(0, 0, 0, 1));
}

void TestSpiralProjection::examplePointsLandOnTheirPixels_data()
{
    QTest::addColumn<QVector3D>("scenePoint");
    QTest::addColumn<QPointF>("pixel");

    QTest::newRow("origin") << QVector3D(0, 0, 0) << QPointF(171.84, 91.93);
    // By the formulas above, px = -22.98905 - 126.43980 + 171.83722 = 22.40837 and py = -12.14655
    // + 67.17413 + 13.80290 + 91.92817 = 160.75865.
    QTest::newRow("front floor corner at the start")
        << QVector3D(-1, -2.5f, 2.5f) << QPointF(22.41, 160.76);
    QTest::newRow("back floor corner at the end")
        << QVector3D(7, -2.5f, -2.5f) << QPointF(459.20, 230.33);
}

void TestSpiralProjection::examplePointsLandOnTheirPixels()
{
    QFETCH(QVector3D, scenePoint);
    QFETCH(QPointF, pixel);

    const QPointF actual = pixelOf(scenePoint.x(), scenePoint.y(), scenePoint.z());
    // The table gives pixels to two decimals, so half of the last digit is the largest rounding
    // error to allow.
    QVERIFY2(within(actual.x(), pixel.x(), 0.005) && within(actual.y(), pixel.y(), 0.005),
             describe(actual, pixel).constData());
}

// The perpendicular distance on screen, |a x b| / |a| for the projected
// direction a and offset b, from the rows above.
void TestSpiralProjection::gapsBetweenProjectedGridLines_data()
{
    QTest::addColumn<QVector3D>("direction");
    QTest::addColumn<QVector3D>("offset");
    QTest::addColumn<double>("gap");

    // Here a = (22.98905, 12.14655) and b = (0, -26.86965): |a x b| = 617.708 and |a| = 26.0007,
    // which gives 23.757.
    QTest::newRow("back wall, lines along x a unit of y apart")
        << QVector3D(1, 0, 0) << QVector3D(0, 1, 0) << 23.75737;
    QTest::newRow("floor, lines along x a unit of z apart")
        << QVector3D(1, 0, 0) << QVector3D(0, 0, 1) << 28.50884;
    QTest::newRow("side wall, lines along z a unit of y apart")
        << QVector3D(0, 0, 1) << QVector3D(0, 1, 0) << 26.71096;
    // Lines along y project to vertical ones, so only the horizontal part of the z offset counts.
    QTest::newRow("side wall, lines along y a unit of z apart")
        << QVector3D(0, 1, 0) << QVector3D(0, 0, 1) << 50.57592;
    // Dividing by |a| cancels both the factor 3 and the sign, while the offset of 0.2 scales the
    // gap to about 4.75.
    QTest::newRow("gap grows with the offset, not with the direction's length")
        << QVector3D(-3, 0, 0) << QVector3D(0, 0.2f, 0) << 0.2 * 23.75737;
    // The 5 along x is parallel to the lines and adds nothing to the cross product.
    QTest::newRow("an offset partly along the lines counts only across")
        << QVector3D(1, 0, 0) << QVector3D(5, 1, 0) << 23.75737;
}

void TestSpiralProjection::gapsBetweenProjectedGridLines()
{
    QFETCH(QVector3D, direction);
    QFETCH(QVector3D, offset);
    QFETCH(double, gap);

    const qreal actual = projectedLineGap(spiralSceneTransform(), direction, offset);
    QVERIFY2(within(actual, gap, 1e-3), QByteArray::number(actual, 'f', 6).constData());
}

// No application object is created. Tests added here must do without widgets and fonts.
QTEST_APPLESS_MAIN(TestSpiralProjection)
#include "tst_spiralprojection.moc"
