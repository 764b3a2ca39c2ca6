/*
 * Performs the same operations on a SampleMap and on a QMap<double, double> and demands equal
 * results, so QMap defines what is correct. Contents are compared through compareWithMap, after
 * the operations are done. The random tests seed their generators with fixed numbers, so a failure
 * can be repeated. The tests that build a Lore::Signal extend this to its samples map and to the
 * key and value vectors kept beside it.
 */
#include "samplemap.h"
#include "sampledsignal.h"

#include <QtTest>

#include <random>

using Lore::SampleMap;

namespace {

// The map as (key, value) pairs in iteration order.
QVector<QPair<double, double>> pairsOf(const SampleMap &map)
{
    QVector<QPair<double, double>> pairs;
    // Goes through the iterators, so walking the map is tested apart from keys() and values().
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        pairs.append({it.key(), it.value()});
    return pairs;
}

QVector<QPair<double, double>> pairsOf(const QMap<double, double> &map)
{
    QVector<QPair<double, double>> pairs;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        pairs.append({it.key(), it.value()});
    return pairs;
}

// Every read the two containers offer, compared.
void compareWithMap(const SampleMap &actual, const QMap<double, double> &expected)
{
    // A failing QCOMPARE returns from this helper but not from the test that called it, which then
    // goes on with its next statement.
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(actual.isEmpty(), expected.isEmpty());
    QCOMPARE(pairsOf(actual), pairsOf(expected));
    QCOMPARE(actual.keys(), expected.keys());
    QCOMPARE(actual.values(), expected.values());
    // QMap's first and last accessors need at least one element.
    if (!expected.isEmpty()) {
        QCOMPARE(actual.firstKey(), expected.firstKey());
        QCOMPARE(actual.lastKey(), expected.lastKey());
        QCOMPARE(actual.first(), expected.first());
        QCOMPARE(actual.last(), expected.last());
    }
    // Converts in both directions: SampleMap to QMap here, QMap to SampleMap in the next line.
    QCOMPARE(pairsOf(QMap<double, double>(actual)), pairsOf(expected));
    QVERIFY(SampleMap(expected) == actual);
}

} // namespace

class TestSampleMap : public QObject
{
    Q_OBJECT

private slots:
    void behavesAsQMap_data();
    void behavesAsQMap();
    void searchesAsQMap();
    void iteratorsWalkAndWrite();
    void signalFromUnsortedPairsKeepsTheLastOfEachKey();
    void assignPairsInsertsInTheGivenOrder_data();
    void assignPairsInsertsInTheGivenOrder();
    void signalCopiesShareSamplesUntilChanged();
};

void TestSampleMap::behavesAsQMap_data()
{
    // Keys are drawn as 0.5 * n with n from -keyRange to keyRange, so a range of 8 gives 17
    // different keys for 2000 steps.
    QTest::addColumn<int>("keyRange");
    QTest::addColumn<unsigned>("seed");
    // A narrow range repeats keys often; a wide one rarely.
    QTest::newRow("many repeats") << 8 << 1u;
    QTest::newRow("some repeats") << 64 << 2u;
    QTest::newRow("few repeats") << 100000 << 3u;
}

// Random inserts (in random and in ascending order), removals, operator[] and
// reads, each on a SampleMap and a QMap side by side.
void TestSampleMap::behavesAsQMap()
{
    QFETCH(int, keyRange);
    QFETCH(unsigned, seed);
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> keys(-keyRange, keyRange);
    // Both bounds are included. Cases 0 and 1 share the random insert, which makes it twice as
    // likely as the others, and 5 falls to the default branch of reads.
    std::uniform_int_distribution<int> operations(0, 5);
    SampleMap actual;
    QMap<double, double> expected;
    // Starts below the lowest random key. With a range of 8 it begins at -16 while random keys
    // span -4 to 4, so the ascending inserts first land in front of them and, after 80 draws,
    // reach 4.
    double nextAscending = -2.0 * keyRange;
    for (int step = 0; step < 2000; ++step) {
        const double key = 0.5 * keys(generator);
        const double value = step;
        switch (operations(generator)) {
        case 0:
        case 1:
            // insert must return an iterator to the entry it wrote, also when the key was there
            // before.
            QCOMPARE(*actual.insert(key, value), value);
            expected.insert(key, value);
            break;
        case 2:
            nextAscending += 0.25;
            actual.insert(nextAscending, value);
            expected.insert(nextAscending, value);
            break;
        case 3:
            QCOMPARE(actual.remove(key), expected.remove(key));
            break;
        case 4:
            // A missing key is created with 0.0 before the addition, so it ends up as 1.0 on both
            // sides.
            actual[key] += 1.0;
            expected[key] += 1.0;
            break;
        default:
            QCOMPARE(actual.contains(key), expected.contains(key));
            // Stored values start at 0 or more and only grow, so -7 can come from nothing but the
            // fallback.
            QCOMPARE(actual.value(key, -7.0), expected.value(key, -7.0));
            QCOMPARE(actual.value(key), expected.value(key));
            break;
        }
    }
    compareWithMap(actual, expected);
    actual.clear();
    expected.clear();
    compareWithMap(actual, expected);
}

// lowerBound, upperBound and find land where QMap's do, including the end,
// and -0.0 is the key 0.0 as it is for QMap.
void TestSampleMap::searchesAsQMap()
{
    const QMap<double, double> expected{{-1.0, 10.0}, {0.0, 20.0}, {2.5, 30.0}, {4.0, 40.0}};
    const SampleMap actual(expected);
    for (double key : {-2.0, -1.0, -0.5, -0.0, 0.0, 1.0, 2.5, 3.0, 4.0, 5.0}) {
        // QMap iterators have no index, so the position is counted in steps from the start; the
        // end of these four entries gives 4.
        const auto position = [](auto it, const auto &map) {
            return static_cast<int>(std::distance(map.cbegin(), it));
        };
        // For key 1.0 both bounds give index 2, the entry 2.5, and find gives the end, 4. For key
        // 2.5 lowerBound gives 2 and upperBound 3.
        QCOMPARE(actual.lowerBound(key).index(), position(expected.lowerBound(key), expected));
        QCOMPARE(actual.upperBound(key).index(), position(expected.upperBound(key), expected));
        QCOMPARE(actual.find(key).index(), position(expected.find(key), expected));
    }
    SampleMap zero(expected);
    // -0.0 compares equal to 0.0, so this overwrites the value 20 and the size stays 4.
    zero.insert(-0.0, 99.0);
    QCOMPARE(zero.size(), 4);
    QCOMPARE(zero.value(0.0), 99.0);
    QCOMPARE(zero.remove(-0.0), 1);
    QVERIFY(!zero.contains(0.0));
}

void TestSampleMap::iteratorsWalkAndWrite()
{
    SampleMap map(QMap<double, double>{{1.0, 1.0}, {2.0, 2.0}, {3.0, 3.0}});
    *std::next(map.begin(), 1) = 20.0;
    for (auto it = map.begin(); it != map.end(); ++it)
        it.value() += 100.0;
    QCOMPARE(map.values(), (QList<double>{101.0, 120.0, 103.0}));
    double sum = 0.0;
    // Range-for yields the values, not the keys, as with QMap: 101 + 120 + 103 = 324.
    for (double y : map)
        sum += y;
    QCOMPARE(sum, 324.0);
    QCOMPARE(std::prev(map.cend()).key(), 3.0);
    QCOMPARE(map.cend() - map.cbegin(), 3);
    // Has to compile: a mutable iterator converts to a const one.
    const SampleMap::const_iterator converted = map.begin();
    QCOMPARE(converted.key(), 1.0);
}

// The constructor inserts the pairs in the order given: a repeated x keeps its
// last y, exactly as a QMap filled pair by pair.
void TestSampleMap::signalFromUnsortedPairsKeepsTheLastOfEachKey()
{
    std::mt19937 generator(7);
    // Allows 101 different keys, so 300 draws are bound to repeat some.
    std::uniform_int_distribution<int> keys(-50, 50);
    QVector<double> xs;
    QVector<double> ys;
    QMap<double, double> expected;
    for (int i = 0; i < 300; ++i) {
        xs.append(keys(generator));
        ys.append(i);
        expected.insert(xs.last(), ys.last());
    }
    const Lore::Signal signal(xs, ys);
    compareWithMap(signal.samples, expected);
    const QList<double> expectedKeys = expected.keys();
    QCOMPARE(signal.keys, QVector<double>(expectedKeys.cbegin(), expectedKeys.cend()));
    // Spacing comes from the first two pairs as given, not from neighbours in sorted order, so it
    // may be negative or zero.
    QCOMPARE(signal.spacing, xs[1] - xs[0]);
}

void TestSampleMap::assignPairsInsertsInTheGivenOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("count");
    QTest::newRow("ascending") << "ascending" << 200;
    QTest::newRow("descending") << "descending" << 200;
    QTest::newRow("random with repeats") << "random" << 300;
    QTest::newRow("random, first part only") << "random" << 120;
    QTest::newRow("ascending, first part only") << "ascending" << 50;
    QTest::newRow("empty") << "random" << 0;
}

// Assigning pairs in any order gives what inserting them one by one into a
// QMap gives: sorted, and a repeated key keeps its last value. Only the first
// `count` pairs count.
void TestSampleMap::assignPairsInsertsInTheGivenOrder()
{
    QFETCH(QString, order);
    QFETCH(int, count);
    std::mt19937 generator(11);
    std::uniform_int_distribution<int> randomKey(-40, 40);
    QVector<double> keys;
    QVector<double> values;
    // All 300 pairs are built whatever count is; a row with a smaller count shows that the rest is
    // ignored.
    for (int i = 0; i < 300; ++i) {
        // The random order has 81 possible keys, so even its first 120 pairs contain repeats.
        keys.append(order == "ascending" ? 0.5 * i
                    : order == "descending" ? -0.25 * i
                                            : randomKey(generator) / 4.0);
        values.append(i);
    }
    QMap<double, double> expected;
    for (int i = 0; i < count; ++i)
        expected.insert(keys[i], values[i]);
    SampleMap map;
    map.insert(100.0, 1.0); // replaced, not added to
    map.assignPairs(keys, values, count);
    compareWithMap(map, expected);
}

// A copy of a signal is independent of the original, however the two share
// their storage underneath.
void TestSampleMap::signalCopiesShareSamplesUntilChanged()
{
    Lore::Signal original({0, 1, 2, 3}, {5, 6, 7, 8});
    Lore::Signal copy = original;
    copy.setValueAt(2, 70.0);
    // Inserting into samples directly bypasses the cached vectors, which is why copy.values below
    // has four entries while copy.samples has five.
    copy.samples.insert(4.0, 9.0);
    QCOMPARE(original.samples.values(), (QList<double>{5, 6, 7, 8}));
    QCOMPARE(original.values, (QVector<double>{5, 6, 7, 8}));
    QCOMPARE(copy.samples.values(), (QList<double>{5, 6, 70, 8, 9}));
    QCOMPARE(copy.values, (QVector<double>{5, 6, 70, 8}));
    // Now the original is written after the copy, to show that independence holds in both
    // directions.
    original.setValueAt(0, 50.0);
    QCOMPARE(copy.samples.first(), 5.0);
    QCOMPARE(original.keys, (QVector<double>{0, 1, 2, 3}));
    QCOMPARE(original.values.first(), 50.0);
}

QTEST_GUILESS_MAIN(TestSampleMap)
#include "tst_samplemap.moc"
