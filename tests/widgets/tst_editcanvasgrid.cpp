/*
 * Checks the arithmetic behind the edit canvas's grid, apart from any widget: where a clicked x
 * snaps to, which step the grid takes, and which zero points join a new key to the existing ones.
 * The joining functions are tested together, since the count has to match the list of keys and has
 * to stay bounded for a click at any distance.
 */
#include "editcanvasgrid.h"

#include "fuzzycompare.h"

#include <QtTest>

#include <limits>

class TestEditCanvasGrid : public QObject
{
    Q_OBJECT

private slots:
    void snapToSpacing_data();
    void snapToSpacing();
    void snapToSampleGrid_data();
    void snapToSampleGrid();
    void gridStepAlwaysAdvances();
    void joiningKeys_data();
    void joiningKeys();
    void farClickCountsBeyondTheLimit();
};

void TestEditCanvasGrid::snapToSpacing_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("expected");

    QTest::newRow("halfway goes up") << 2.5 << 1.0 << 3.0;
    QTest::newRow("negative halfway goes up") << -2.5 << 1.0 << -2.0;
    QTest::newRow("down to the nearer") << 6.4 << 1.0 << 6.0;
    QTest::newRow("negative down") << -2.6 << 1.0 << -3.0;
    QTest::newRow("on the grid") << 4.0 << 1.0 << 4.0;
    // 1.3 / 0.5 is 2.6, nearest to 3 steps, which is 1.5.
    QTest::newRow("half spacing") << 1.3 << 0.5 << 1.5;
}

void TestEditCanvasGrid::snapToSpacing()
{
    QFETCH(double, x);
    QFETCH(double, spacing);
    QFETCH(double, expected);

    QCOMPARE(Lore::snapToSpacing(x, spacing), expected);
}

// The grid passes through the samples' keys, or through 0 when there are none.
void TestEditCanvasGrid::snapToSampleGrid_data()
{
    QTest::addColumn<QVector<double>>("sampleKeys");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty canvas, 0-based grid") << QVector<double>{} << 1.0 << 2.5 << 3.0;
    QTest::newRow("integer samples keep the 0-based grid")
        << QVector<double>{-2, -1, 0, 1} << 1.0 << 6.4 << 6.0;
    // 3.0 lies 2.75 above the first key, nearest to 3 steps: 0.25 + 3 = 3.25.
    QTest::newRow("grid of shifted samples") << QVector<double>{0.25, 1.25, 2.25} << 1.0 << 3.0 << 3.25;
    QTest::newRow("shifted grid below the first") << QVector<double>{0.25, 1.25, 2.25} << 1.0 << -1.9
                                                   << -1.75;
    // 99.2 lies 1.3 below the first key, so one step down gives 99.5.
    QTest::newRow("file x from 100") << QVector<double>{100.5, 101.5} << 1.0 << 99.2 << 99.5;
    // 0.1 + 2 * 0.1 is not 0.3 in binary: the existing point is what the click reaches.
    QTest::newRow("existing key wins over rounding") << QVector<double>{0.1, 0.2, 0.3} << 0.1 << 0.31
                                                      << 0.3;
}

void TestEditCanvasGrid::snapToSampleGrid()
{
    QFETCH(QVector<double>, sampleKeys);
    QFETCH(double, spacing);
    QFETCH(double, x);
    QFETCH(double, expected);

    QMap<double, double> samples;
    for (double key : sampleKeys)
        samples.insert(key, 1.0);
    LORE_COMPARE_NEAR(Lore::snapToSampleGrid(x, samples, spacing), expected, 1e-12);
    // Of the rows, just the last expects a key that is already on the canvas.
    if (sampleKeys.contains(expected))
        QCOMPARE(Lore::snapToSampleGrid(x, samples, spacing), expected);
}

// A negative step loses its sign; zero, NaN and infinity become 1. A step of 0 would never get
// from one key to the next.
void TestEditCanvasGrid::gridStepAlwaysAdvances()
{
    QCOMPARE(Lore::gridStep(0.5), 0.5);
    QCOMPARE(Lore::gridStep(-2.0), 2.0);
    QCOMPARE(Lore::gridStep(0.0), 1.0);
    QCOMPARE(Lore::gridStep(std::numeric_limits<double>::quiet_NaN()), 1.0);
    QCOMPARE(Lore::gridStep(std::numeric_limits<double>::infinity()), 1.0);
}

void TestEditCanvasGrid::joiningKeys_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("key");
    QTest::addColumn<double>("step");
    QTest::addColumn<QVector<double>>("expected");

    QTest::newRow("right gap") << 0.0 << 3.0 << 6.0 << 1.0 << QVector<double>{4, 5};
    // Keys run outwards from the existing points, so those on the left descend.
    QTest::newRow("left gap") << 0.0 << 3.0 << -3.0 << 1.0 << QVector<double>{-1, -2};
    QTest::newRow("next to the last") << 0.0 << 3.0 << 4.0 << 1.0 << QVector<double>{};
    // A key between the first and the last has no gap to fill.
    QTest::newRow("inside") << 0.0 << 3.0 << 2.0 << 1.0 << QVector<double>{};
    // The joining keys keep to the grid from the last point, so the final distance, 5 to 5.5, is
    // shorter than a step.
    QTest::newRow("off-grid key") << 0.0 << 3.0 << 5.5 << 1.0 << QVector<double>{4, 5};
    // (0.6000000000000001 - 0.3) / 0.1 is a hair above 3: still two gaps, no point past the key.
    QTest::newRow("tenths") << 0.0 << 0.3 << 0.1 * 6 << 0.1 << QVector<double>{0.4, 0.5};
}

void TestEditCanvasGrid::joiningKeys()
{
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(double, key);
    QFETCH(double, step);
    QFETCH(QVector<double>, expected);

    const QVector<double> keys = Lore::joiningKeys(first, last, key, step);
    // The count is a function of its own and must agree with the list in each row.
    QCOMPARE(Lore::joiningPointCount(first, last, key, step), expected.size());
    // A mismatch ends the test here, before the loop could index past the expected keys.
    QCOMPARE(keys.size(), expected.size());
    for (int i = 0; i < keys.size(); ++i)
        LORE_COMPARE_NEAR(keys[i], expected[i], 1e-12);
}

void TestEditCanvasGrid::farClickCountsBeyondTheLimit()
{
    // With a limit of 2 the key would be 6, joined through 4 and 5: exactly the limit.
    QCOMPARE(Lore::joiningPointCount(0, 3, 3 + Lore::maxJoiningPoints + 1, 1.0), Lore::maxJoiningPoints);
    QCOMPARE(Lore::joiningPointCount(0, 3, 3 + Lore::maxJoiningPoints + 2, 1.0),
             Lore::maxJoiningPoints + 1);
    // Nearly a hundred million points would fit in between, but the count stops at one above the
    // limit, enough to tell that the key is too far.
    QCOMPARE(Lore::joiningPointCount(0, 3, 1e8, 1.0), Lore::maxJoiningPoints + 1);
    // The distance divided by the step is beyond the range of double, and the result must still be
    // the bounded count.
    QCOMPARE(Lore::joiningPointCount(0, 3, -1e300, 1e-300), Lore::maxJoiningPoints + 1);
    // Past the limit the list is empty, not cut short.
    QVERIFY(Lore::joiningKeys(0, 3, 1e8, 1.0).isEmpty());
}

// These functions need no application object, so none is created.
QTEST_APPLESS_MAIN(TestEditCanvasGrid)
#include "tst_editcanvasgrid.moc"
