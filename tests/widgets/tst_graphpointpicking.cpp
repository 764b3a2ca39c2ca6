/*
 * Checks the functions that find, grab and clamp graph points, using plain numbers and no plot.
 * QtTest runs a test once per row of the slot with the same name plus _data, and QFETCH reads the
 * columns by name and type, so both slots must agree on them. The searches all run on keys in
 * ascending order, and lookups that find nothing are expected to return -1. The remaining checks
 * cover the reach within which a point is grabbed, the wrapping of a position into the base
 * period, and the limits on a dragged value.
 */
#include "graphpointpicking.h"

#include "fuzzycompare.h"

#include <QtTest>

using Lore::GraphKind;

// Lets a GraphKind travel through the QVariant-based test columns of draggedValueClamp. It has to
// stand at global scope and before the first addColumn<GraphKind>.
Q_DECLARE_METATYPE(Lore::GraphKind)

class TestGraphPointPicking : public QObject
{
    Q_OBJECT

private slots:
    void neighbours_data();
    void neighbours();
    void nearestPoint_data();
    void nearestPoint();
    void grabbedPoint_data();
    void grabbedPoint();
    void nearerOfTwoInReachIsGrabbed_data();
    void nearerOfTwoInReachIsGrabbed();
    void positionOfKeyNeedsExactKey();
    void sampleIndexWrapsIntoBasePeriod_data();
    void sampleIndexWrapsIntoBasePeriod();
    void tolerances();
    void draggedValueClamp_data();
    void draggedValueClamp();
};

namespace {
// Key i sits at position i, so an expected position in the tables can be read as the key itself.
const QVector<double> eightKeys{0, 1, 2, 3, 4, 5, 6, 7};
}

void TestGraphPointPicking::neighbours_data()
{
    QTest::addColumn<double>("key");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("candidate");

    // With no point on the left there is no real previous point, so both positions stop at 0
    // rather than leaving the vector.
    QTest::newRow("left of all") << -5.0 << 0 << 0;
    QTest::newRow("on the first") << 0.0 << 0 << 0;
    QTest::newRow("between") << 3.2 << 3 << 4;
    // The candidate is the first key not below 5.0, and the previous one lies strictly below it: 4
    // and 5, not 5 and 6.
    QTest::newRow("on a point") << 5.0 << 4 << 5;
    // Past the end both stop at the last position, 7, so either can be used as an index.
    QTest::newRow("right of all") << 9.0 << 7 << 7;
}

void TestGraphPointPicking::neighbours()
{
    QFETCH(double, key);
    QFETCH(int, previous);
    QFETCH(int, candidate);

    const Lore::PointNeighbours n = Lore::pointNeighbours(eightKeys, key);
    QCOMPARE(n.previous, previous);
    QCOMPARE(n.candidate, candidate);
}

void TestGraphPointPicking::nearestPoint_data()
{
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<double>("key");
    QTest::addColumn<int>("expected");

    // An empty vector has no position to return, hence -1 and not 0.
    QTest::newRow("empty graph") << QVector<double>{} << 1.0 << -1;
    QTest::newRow("single point") << QVector<double>{4} << -10.0 << 0;
    QTest::newRow("nearer the left one") << eightKeys << 3.4 << 3;
    QTest::newRow("nearer the right one") << eightKeys << 3.6 << 4;
    // 3.5 is 0.5 from both 3 and 4, and these numbers are exact in binary, so the row really tests
    // the tie.
    QTest::newRow("halfway goes right") << eightKeys << 3.5 << 4;
    QTest::newRow("beyond the right end") << eightKeys << 12.0 << 7;
    // Distance in key decides, not position: 60 is 59.5 from 0.5 but 40 from 100.
    QTest::newRow("uneven keys") << QVector<double>{-8, -1, 0, 0.5, 100} << 60.0 << 4;
}

void TestGraphPointPicking::nearestPoint()
{
    QFETCH(QVector<double>, keys);
    QFETCH(double, key);
    QFETCH(int, expected);

    QCOMPARE(Lore::nearestPointPosition(keys, key), expected);
}

void TestGraphPointPicking::grabbedPoint_data()
{
    QTest::addColumn<double>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("valueTolerance");
    QTest::addColumn<int>("expected");

    // Values 0, 10, 20, ... ; key tolerance 0.25.
    QTest::newRow("previous point within reach") << 3.2 << 30.1 << 0.25 << 3;
    // 3.8 lies between 3 and 4. Point 4 is 0.2 away in key and 0.1 in value, both below 0.25,
    // while point 3 is 0.8 away in key.
    QTest::newRow("candidate point within reach") << 3.8 << 39.9 << 0.25 << 4;
    QTest::newRow("key just out of reach") << 3.3 << 30.0 << 0.25 << -1;
    // The distance is exactly 0.25, without rounding, so this row fixes the comparison as strict:
    // a point at the tolerance is not grabbed.
    QTest::newRow("key exactly at the tolerance") << 3.25 << 30.0 << 0.25 << -1;
    // The key matches point 3 exactly, but the value is 0.3 off. Both distances must be within
    // reach.
    QTest::newRow("value out of reach") << 3.0 << 30.3 << 0.25 << -1;
    // The same key with a value 3 off is grabbed, since this row's value tolerance is 4 while the
    // key tolerance stays 0.25.
    QTest::newRow("value within a wide reach") << 3.0 << 33.0 << 4.0 << 3;
}

void TestGraphPointPicking::grabbedPoint()
{
    QFETCH(double, key);
    QFETCH(double, value);
    QFETCH(double, valueTolerance);
    QFETCH(int, expected);

    const QVector<double> values{0, 10, 20, 30, 40, 50, 60, 70};
    QCOMPARE(Lore::grabbedPointPosition(eightKeys, values, key, value, 0.25, valueTolerance), expected);
}

void TestGraphPointPicking::nearerOfTwoInReachIsGrabbed_data()
{
    QTest::addColumn<double>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");

    // Values 1, 1.1, 1.2, ... ; both tolerances 0.8, so two points are often in reach.
    QTest::newRow("nearer the previous") << 3.3 << 1.33 << 3;
    QTest::newRow("nearer the candidate") << 3.7 << 1.37 << 4;
    // Both points are 0.5 away in key, so the value decides: 1.39 is 0.01 from 1.4 and 0.09 from
    // 1.3.
    QTest::newRow("halfway in key, nearer the candidate in value") << 3.5 << 1.39 << 4;
    QTest::newRow("halfway in key, nearer the previous in value") << 3.5 << 1.31 << 3;
    QTest::newRow("exactly halfway goes to the candidate") << 3.5 << 1.35 << 4;
    // The candidate is nearer in key (0.4 against 0.6), but its value 1.4 is 0.85 away and out of
    // reach. The previous point's 1.3 is 0.75 away, so reach is tested per point before the nearer
    // one is chosen.
    QTest::newRow("only the previous in value reach") << 3.6 << 0.55 << 3;
}

void TestGraphPointPicking::nearerOfTwoInReachIsGrabbed()
{
    QFETCH(double, key);
    QFETCH(double, value);
    QFETCH(int, expected);

    const QVector<double> values{1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7};
    QCOMPARE(Lore::grabbedPointPosition(eightKeys, values, key, value, 0.8, 0.8), expected);
}

void TestGraphPointPicking::positionOfKeyNeedsExactKey()
{
    QCOMPARE(Lore::positionOfKey(eightKeys, 5.0), 5);
    // No tolerance applies here: a key off by 0.0000001 counts as absent.
    QCOMPARE(Lore::positionOfKey(eightKeys, 5.0000001), -1);
    QCOMPARE(Lore::positionOfKey(eightKeys, 99.0), -1);
    QCOMPARE(Lore::positionOfKey({}, 0.0), -1);
}

void TestGraphPointPicking::sampleIndexWrapsIntoBasePeriod_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<int>("index");

    QTest::newRow("base block") << 3 << 8 << 3;
    // 19 = 2 * 8 + 3, so the third block leads back to sample 3.
    QTest::newRow("third block") << 19 << 8 << 3;
    QTest::newRow("block start") << 16 << 8 << 0;
    // The C++ remainder of -1 by 8 is -1, which is no valid index. The result has to be lifted by
    // one period to 7.
    QTest::newRow("negative position") << -1 << 8 << 7;
    // A sample count of 0 must not reach the division, and the answer is 0.
    QTest::newRow("no samples") << 5 << 0 << 0;
}

void TestGraphPointPicking::sampleIndexWrapsIntoBasePeriod()
{
    QFETCH(int, position);
    QFETCH(int, sampleCount);
    QFETCH(int, index);

    QCOMPARE(Lore::sampleIndexAt(position, sampleCount), index);
}

void TestGraphPointPicking::tolerances()
{
    // With one argument the tolerance is a quarter of the spacing's magnitude. A spacing of 0
    // counts as 1, otherwise no point could ever be grabbed under the strict comparison.
    QCOMPARE(Lore::keyGrabTolerance(1.0), 0.25);
    QCOMPARE(Lore::keyGrabTolerance(0.5), 0.125);
    QCOMPARE(Lore::keyGrabTolerance(0.0), 0.25);
    QCOMPARE(Lore::keyGrabTolerance(-2.0), 0.5);
    // Dense points keep the reach of 8 pixels.
    QCOMPARE(Lore::keyGrabTolerance(1.0, 0.1), 0.25);
    // The larger of the two reaches wins: 0.7 against 0.25 * 1.0. The sign of the second argument
    // is ignored, as the next check shows.
    QCOMPARE(Lore::keyGrabTolerance(1.0, 0.7), 0.7);
    QCOMPARE(Lore::keyGrabTolerance(1.0, -0.7), 0.7);
    QCOMPARE(Lore::keyGrabTolerance(0.0, 0.3), 0.3);
    // Values of order 1 keep the key tolerance; large values get 8 pixels' worth.
    QCOMPARE(Lore::valueGrabTolerance(1.0, 0.04), 0.25);
    QCOMPARE(Lore::valueGrabTolerance(1.0, 7.5), 7.5);
    QCOMPARE(Lore::valueGrabTolerance(1.0, -7.5), 7.5);
}

void TestGraphPointPicking::draggedValueClamp_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    // QCOMPARE's relative tolerance shrinks to nothing when the expected value is 0.0, so the
    // clamp has to return exactly zero.
    QTest::newRow("magnitude below zero") << GraphKind::Magnitude << -0.7 << 0.0;
    QTest::newRow("magnitude above zero") << GraphKind::Magnitude << 2.5 << 2.5;
    QTest::newRow("phase above pi") << GraphKind::Phase << 4.0 << 3.141592653589793;
    QTest::newRow("phase below -pi") << GraphKind::Phase << -4.0 << -3.141592653589793;
    QTest::newRow("phase inside") << GraphKind::Phase << -1.5 << -1.5;
    // Only magnitude and phase have limits here. An Original value passes unchanged, even when it
    // would be out of range for both.
    QTest::newRow("time domain untouched") << GraphKind::Original << -7.0 << -7.0;
}

void TestGraphPointPicking::draggedValueClamp()
{
    QFETCH(GraphKind, kind);
    QFETCH(double, value);
    QFETCH(double, expected);

    QCOMPARE(Lore::clampDraggedValue(kind, value), expected);
}

// Runs without an application object, so the functions tested here must not come to need one.
QTEST_APPLESS_MAIN(TestGraphPointPicking)
#include "tst_graphpointpicking.moc"
