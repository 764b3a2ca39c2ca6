/*
 * Checks how points get into a QCPGraph, how they are read back, and when the graph's existing
 * storage is written in place rather than replaced. The address of the first stored point stands
 * for the storage: the same address before and after a write means the graph kept its container.
 * The later tests pair a graph with a Lore::Signal whose periodic copies may have grown since it
 * was plotted. They expect the signal's vectors to be used while the two match, and the graph's
 * own points or a full rewrite once they don't.
 */
#include "graphpoints.h"
#include "sampledsignal.h"

#include <QtTest>

namespace {

// A plot with one graph, as a signal graph holds it.
struct OneGraph
{
    // The initialiser uses plot, so plot has to be declared before graph; members are built in
    // declaration order.
    OneGraph() : graph(plot.addGraph()) {}
    // Dereferences the first point, so the graph must not be empty. The address is meaningful only
    // until the container reallocates.
    const QCPGraphData *storage() const { return &*graph->data()->constBegin(); }

    // Owns the graph and deletes it along with itself, so graph is a plain pointer that must not
    // be deleted here.
    QCustomPlot plot;
    QCPGraph *graph;
};

} // namespace

class TestGraphPoints : public QObject
{
    Q_OBJECT

private slots:
    void pointsReadBackAsWritten_data();
    void pointsReadBackAsWritten();
    void rewriteKeepsTheStorageOfAsManyPoints_data();
    void rewriteKeepsTheStorageOfAsManyPoints();
    void plottedVectorsOfASignal();
    void refreshedValuesReachEveryCopy();
};

void TestGraphPoints::pointsReadBackAsWritten_data()
{
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<QVector<double>>("readKeys");
    QTest::addColumn<QVector<double>>("readValues");

    QTest::newRow("ascending") << QVector<double>{0, 1, 2} << QVector<double>{5, 6, 7}
                               << QVector<double>{0, 1, 2} << QVector<double>{5, 6, 7};
    // The key 2 has no value to go with it and is dropped, not paired with a made-up one.
    QTest::newRow("as many as the shorter vector")
        << QVector<double>{0, 1, 2} << QVector<double>{5, 6} << QVector<double>{0, 1}
        << QVector<double>{5, 6};
    // Values move with their keys: the 7 given for key 2 ends up last.
    QTest::newRow("unsorted keys are sorted")
        << QVector<double>{2, 0, 1} << QVector<double>{7, 5, 6} << QVector<double>{0, 1, 2}
        << QVector<double>{5, 6, 7};
    QTest::newRow("none") << QVector<double>{} << QVector<double>{} << QVector<double>{}
                          << QVector<double>{};
}

void TestGraphPoints::pointsReadBackAsWritten()
{
    QFETCH(QVector<double>, keys);
    QFETCH(QVector<double>, values);
    QFETCH(QVector<double>, readKeys);
    QFETCH(QVector<double>, readValues);

    OneGraph plot;
    Lore::setGraphPoints(plot.graph, keys, values);
    QCOMPARE(Lore::graphKeys(plot.graph), readKeys);
    QCOMPARE(Lore::graphValues(plot.graph), readValues);
}

void TestGraphPoints::rewriteKeepsTheStorageOfAsManyPoints_data()
{
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<bool>("inPlace");

    // The graph starts with four points, so only four ascending keys can be written over them one
    // by one.
    QTest::newRow("as many, ascending") << QVector<double>{10, 11, 12, 13} << true;
    QTest::newRow("more") << QVector<double>{10, 11, 12, 13, 14} << false;
    QTest::newRow("fewer") << QVector<double>{10, 11, 12} << false;
    // The count fits, but graph data must be ordered by key. Falling keys therefore go through a
    // fresh sort instead of being written in place.
    QTest::newRow("as many, falling, sorted afresh") << QVector<double>{13, 12, 11, 10} << false;
}

void TestGraphPoints::rewriteKeepsTheStorageOfAsManyPoints()
{
    QFETCH(QVector<double>, keys);
    QFETCH(bool, inPlace);

    OneGraph plot;
    Lore::setGraphPoints(plot.graph, {0, 1, 2, 3}, {0, 0, 0, 0});
    const QCPGraphData *before = plot.storage();
    QVector<double> values;
    // Each value is half its key, so a pair torn apart by sorting shows up below, whatever the
    // order: 13 must still carry 6.5.
    for (int i = 0; i < keys.size(); ++i)
        values.append(0.5 * keys[i]);

    Lore::rewriteGraphPoints(plot.graph, keys, values);
    // (Fresh points may land where the old ones were freed: only the
    // storage written in place is known.)
    if (inPlace)
        QCOMPARE(plot.storage(), before);
    // Only the falling row changes here; the graph is expected to hold its points by key in every
    // row.
    QVector<double> sortedKeys = keys;
    std::sort(sortedKeys.begin(), sortedKeys.end());
    QCOMPARE(Lore::graphKeys(plot.graph), sortedKeys);
    for (const QCPGraphData &point : *plot.graph->data())
        QCOMPARE(point.value, 0.5 * point.key);
}

// A graph that plots a signal's cached vectors is read through them, one
// that plots something else through its own points.
void TestGraphPoints::plottedVectorsOfASignal()
{
    // Four samples with a period of 4. One copy to the right gives the keys 0 to 7, and these
    // eight points are what the graph is given.
    Lore::Signal signal({0, 1, 2, 3}, {4, 3, 2, 1});
    signal.extendRight();
    OneGraph plot;
    Lore::setGraphPoints(plot.graph, signal.keys, signal.values);
    QVERIFY(Lore::plotsVectorsOf(plot.graph, signal));
    // Compares addresses, not contents: while the graph matches, the signal's own vectors come
    // back without a copy.
    QCOMPARE(Lore::plottedKeys(plot.graph, signal).constData(), signal.keys.constData());
    QCOMPARE(Lore::plottedValues(plot.graph, signal).constData(), signal.values.constData());

    // The signal now has twelve points and the graph still eight, so its vectors no longer
    // describe what is plotted. The reads below must come from the graph's own points.
    signal.extendLeft();
    QVERIFY(!Lore::plotsVectorsOf(plot.graph, signal));
    QCOMPARE(Lore::plottedKeys(plot.graph, signal), QVector<double>({0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(Lore::plottedValues(plot.graph, signal), QVector<double>({4, 3, 2, 1, 4, 3, 2, 1}));
}

void TestGraphPoints::refreshedValuesReachEveryCopy()
{
    // With one copy on either side the graph holds three blocks of four, and sample i appears in
    // it at i, i + 4 and i + 8.
    Lore::Signal signal({0, 1, 2, 3}, {4, 3, 2, 1});
    signal.extendLeft();
    signal.extendRight();
    OneGraph plot;
    Lore::setGraphPoints(plot.graph, signal.keys, signal.values);
    const QCPGraphData *before = plot.storage();

    // The signal is changed first and the graph refreshed after, with the same index and value
    // pairs. The indices count samples of the base period, not plotted points.
    signal.setValueAt(1, 9.0);
    signal.setValueAt(3, -9.0);
    Lore::refreshPlottedValues(plot.graph, signal, {{1, 9.0}, {3, -9.0}});
    // Only values change, so the points are written where they are.
    QCOMPARE(plot.storage(), before);
    QCOMPARE(Lore::graphValues(plot.graph),
             QVector<double>({4, 9, 2, -9, 4, 9, 2, -9, 4, 9, 2, -9}));

    // A graph that plots other points takes the signal's whole.
    signal.extendRight();
    // The signal has sixteen points by now and the graph twelve. Writing single values would leave
    // the new block out, so keys and values are both replaced.
    signal.setValueAt(0, 0.5);
    Lore::refreshPlottedValues(plot.graph, signal, {{0, 0.5}});
    QCOMPARE(Lore::graphKeys(plot.graph), signal.keys);
    QCOMPARE(Lore::graphValues(plot.graph), signal.values);
}

// QCustomPlot is a widget and needs the application object that this macro creates.
QTEST_MAIN(TestGraphPoints)
#include "tst_graphpoints.moc"
