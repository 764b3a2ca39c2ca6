/*
 * Pins down how Lore::Signal keeps two views of its data together: the samples map, and the cached
 * keys and values vectors, which may also hold periodic copies on either side. Construction fills
 * both, extendLeft and extendRight grow the cache alone, rebuildVectors makes the cache anew from
 * the samples, and setValueAt writes a sample along with its cached copies. Extremes, spacing and
 * period counts are public fields that the tests also set by hand. Code that changes samples
 * directly has to call rebuildVectors, and updateExtrema for exact extremes.
 */
#include "sampledsignal.h"

#include <QtTest>

#include <limits>
#include <memory>

using Lore::Signal;

namespace {

// lowest() and not min(), which for a double is the smallest positive normal number.
constexpr double lowestDouble = std::numeric_limits<double>::lowest();
constexpr double highestDouble = std::numeric_limits<double>::max();

// Samples 0 -> 1, 1 -> 2, 2 -> 3 with spacing 1: period 3.
Signal rampSignal()
{
    return Signal({0, 1, 2}, {1, 2, 3});
}

// Applies "L"/"R" as extendLeft/extendRight, in order.
void extend(Signal &signal, const QString &steps)
{
    // Any character other than L extends to the right.
    for (QChar step : steps) {
        if (step == QLatin1Char('L'))
            signal.extendLeft();
        else
            signal.extendRight();
    }
}

} // namespace

class TestSignal : public QObject
{
    Q_OBJECT

private slots:
    void defaultConstruction();
    void constructionFromVectors_data();
    void constructionFromVectors();
    void copying_data();
    void copying();
    void extendAddsWholePeriods_data();
    void extendAddsWholePeriods();
    void extendOnEmptySignalChangesNothing();
    void rebuildDropsPeriodicCopies();
    void setValueAtChangesEveryCopy();
    void setValueAtOnlyWidensExtremes();
    void setValueAtLeavesSharingCopyAsItWas_data();
    void setValueAtLeavesSharingCopyAsItWas();
    void setValueAtIgnoresIndexOutsideSamples();
    void setValueAtStaysInsideTheCache_data();
    void setValueAtStaysInsideTheCache();
    void updateExtremaIsExact();
    void multiplyPairsByPosition();
    void multiplyOfDifferentCountsIsEmpty();
};

void TestSignal::defaultConstruction()
{
    const Signal signal;
    QVERIFY(signal.samples.isEmpty());
    QVERIFY(signal.keys.isEmpty());
    QVERIFY(signal.values.isEmpty());
    // A default signal has both extremes at 0, unlike one constructed from empty vectors, which
    // gets -1 and 1.
    QCOMPARE(signal.minValue, 0.0);
    QCOMPARE(signal.maxValue, 0.0);
    QCOMPARE(signal.leftPeriods, 0);
    QCOMPARE(signal.rightPeriods, 0);
    QCOMPARE(signal.spacing, 1.0);
}

void TestSignal::constructionFromVectors_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");

    // The extra x or y at the end is dropped before anything is derived: in the next row the
    // unpaired -9 does not become the minimum.
    QTest::newRow("longer xs is cut") << QVector<double>{0, 1, 2} << QVector<double>{5, 6}
                                      << QVector<double>{0, 1} << QVector<double>{5, 6} << 1.0
                                      << 5.0 << 6.0;
    QTest::newRow("longer ys is cut") << QVector<double>{0, 0.5} << QVector<double>{5, 6, -9}
                                      << QVector<double>{0, 0.5} << QVector<double>{5, 6} << 0.5
                                      << 5.0 << 6.0;
    // Keys come out sorted, but spacing is the second x minus the first as given: 0 - 2 = -2.
    QTest::newRow("spacing from given order")
        << QVector<double>{2, 0, 1} << QVector<double>{7, 8, 9} << QVector<double>{0, 1, 2}
        << QVector<double>{8, 9, 7} << -2.0 << 7.0 << 9.0;
    // With fewer than two samples there is no difference to take, so spacing is 1 here and in the
    // next row.
    QTest::newRow("empty") << QVector<double>{} << QVector<double>{} << QVector<double>{}
                           << QVector<double>{} << 1.0 << -1.0 << 1.0;
    QTest::newRow("one sample") << QVector<double>{4} << QVector<double>{-2} << QVector<double>{4}
                                << QVector<double>{-2} << 1.0 << -2.0 << -2.0;
    // The overwritten y still took part in the extremes.
    QTest::newRow("repeated x keeps later y")
        << QVector<double>{0, 1, 0} << QVector<double>{10, 2, 3} << QVector<double>{0, 1}
        << QVector<double>{3, 2} << 1.0 << 2.0 << 10.0;
}

void TestSignal::constructionFromVectors()
{
    QFETCH(QVector<double>, xs);
    QFETCH(QVector<double>, ys);
    QFETCH(QVector<double>, keys);
    QFETCH(QVector<double>, values);
    QFETCH(double, spacing);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);

    const Signal signal(xs, ys);
    QCOMPARE(signal.keys, keys);
    QCOMPARE(signal.values, values);
    QCOMPARE(signal.samples.keys().toVector(), keys);
    QCOMPARE(signal.spacing, spacing);
    QCOMPARE(signal.minValue, minValue);
    QCOMPARE(signal.maxValue, maxValue);
    QCOMPARE(signal.leftPeriods, 0);
    QCOMPARE(signal.rightPeriods, 0);
}

void TestSignal::copying_data()
{
    QTest::addColumn<bool>("byAssignment");
    QTest::newRow("copy constructor") << false;
    QTest::newRow("assignment") << true;
}

void TestSignal::copying()
{
    QFETCH(bool, byAssignment);
    // Held by pointer so that no further copy hides what the assignment did.
    auto copyOf = [byAssignment](const Signal &source) {
        if (!byAssignment)
            return std::make_unique<Signal>(source);
        // The target starts with two samples of its own, so the assignment has to replace old
        // content, not merely fill an empty signal.
        auto target = std::make_unique<Signal>(QVector<double>{7, 8}, QVector<double>{9, 9});
        *target = source;
        return target;
    };

    // Periodic copies in the cache are kept, and the copy is independent.
    Signal extended = rampSignal();
    extended.extendRight();
    // Set after extending, so the cached keys still follow the old spacing of 1. Equal keys and a
    // spacing of 0.25 in the copy show that it took both over without recomputing.
    extended.spacing = 0.25;
    const auto copy = copyOf(extended);
    QCOMPARE(copy->keys, extended.keys);
    QCOMPARE(copy->values, extended.values);
    QCOMPARE(copy->rightPeriods, 1);
    QCOMPARE(copy->spacing, 0.25);
    QCOMPARE(copy->minValue, 1.0);
    QCOMPARE(copy->maxValue, 3.0);
    // Written through the copy; the source must keep the old value in its samples and in its
    // cached values.
    copy->setValueAt(0, 50);
    QCOMPARE(extended.samples.value(0), 1.0);
    QCOMPARE(extended.values.at(0), 1.0);

    // An empty cache is rebuilt from the samples, without periodic copies.
    Signal drawn;
    // Inserting into samples leaves the cached vectors empty, the state in which copying has to
    // rebuild them.
    drawn.samples.insert(1, 4);
    drawn.samples.insert(0, 3);
    // Claims periods the empty cache does not hold. The rebuilt copy has none either, so its count
    // must be 0.
    drawn.leftPeriods = 2;
    const auto rebuilt = copyOf(drawn);
    QCOMPARE(rebuilt->keys, (QVector<double>{0, 1}));
    QCOMPARE(rebuilt->values, (QVector<double>{3, 4}));
    QCOMPARE(rebuilt->leftPeriods, 0);
}

void TestSignal::extendAddsWholePeriods_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<int>("leftPeriods");
    QTest::addColumn<int>("rightPeriods");

    // The period is span 2 + spacing 1 = 3: R appends 0, 1, 2 moved up to 3, 4, 5, and L prepends
    // them moved down to -3, -2, -1.
    QTest::newRow("right then left") << QVector<double>{0, 1, 2} << 1.0 << "RL"
                                     << QVector<double>{-3, -2, -1, 0, 1, 2, 3, 4, 5} << 1 << 1;
    QTest::newRow("twice right") << QVector<double>{0, 1, 2} << 1.0 << "RR"
                                 << QVector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8} << 0 << 2;
    QTest::newRow("twice left") << QVector<double>{0, 1, 2} << 1.0 << "LL"
                                << QVector<double>{-6, -5, -4, -3, -2, -1, 0, 1, 2} << 2 << 0;
    // Period = span 1 + spacing 0.5.
    QTest::newRow("half spacing") << QVector<double>{0, 1} << 0.5 << "LR"
                                  << QVector<double>{-1.5, -0.5, 0, 1, 1.5, 2.5} << 1 << 1;
    // A single sample has span 0, so the period is the spacing alone: 4 - 2 = 2 on the left, then
    // 6 and 8 on the right.
    QTest::newRow("one sample") << QVector<double>{4} << 2.0 << "LRR"
                                << QVector<double>{2, 4, 6, 8} << 1 << 2;
}

void TestSignal::extendAddsWholePeriods()
{
    QFETCH(QVector<double>, xs);
    QFETCH(double, spacing);
    QFETCH(QString, steps);
    QFETCH(QVector<double>, keys);
    QFETCH(int, leftPeriods);
    QFETCH(int, rightPeriods);

    QVector<double> ys;
    // Distinct values 10, 11 and so on reveal a block that was added reversed or shifted.
    for (int i = 0; i < xs.size(); ++i)
        ys.append(10 + i);
    Signal signal(xs, ys);
    // Overrides the spacing derived from xs, and must precede extend, which works out the period
    // from it.
    signal.spacing = spacing;
    extend(signal, steps);

    QCOMPARE(signal.keys, keys);
    QVector<double> values;
    // The cache is leftPeriods + 1 + rightPeriods blocks, each repeating ys in the same order.
    for (int block = 0; block < leftPeriods + 1 + rightPeriods; ++block)
        values += ys;
    QCOMPARE(signal.values, values);
    QCOMPARE(signal.leftPeriods, leftPeriods);
    QCOMPARE(signal.rightPeriods, rightPeriods);
}

void TestSignal::extendOnEmptySignalChangesNothing()
{
    Signal signal;
    // The counts must stay at 0 as well, since they tell how many blocks the cache holds.
    extend(signal, QStringLiteral("LRL"));
    QVERIFY(signal.keys.isEmpty());
    QVERIFY(signal.values.isEmpty());
    QCOMPARE(signal.leftPeriods, 0);
    QCOMPARE(signal.rightPeriods, 0);
}

void TestSignal::rebuildDropsPeriodicCopies()
{
    Signal signal = rampSignal();
    extend(signal, QStringLiteral("LR"));
    // Reaches the samples only. As -4 lies below the minimum of 1, the unchanged minValue further
    // down shows that rebuilding does not look at the extremes.
    signal.samples.insert(3, -4);
    signal.spacing = 0.5;
    // Shrinks the cache from nine entries, three periods of three, to the four samples.
    signal.rebuildVectors();

    QCOMPARE(signal.keys, (QVector<double>{0, 1, 2, 3}));
    QCOMPARE(signal.values, (QVector<double>{1, 2, 3, -4}));
    QCOMPARE(signal.leftPeriods, 0);
    QCOMPARE(signal.rightPeriods, 0);
    // Extremes and spacing are not its business.
    QCOMPARE(signal.minValue, 1.0);
    QCOMPARE(signal.spacing, 0.5);
}

void TestSignal::setValueAtChangesEveryCopy()
{
    Signal signal = rampSignal();
    extend(signal, QStringLiteral("RL"));
    // The index counts samples in key order, not cache positions: sample 1 sits at 1, 4 and 7 of
    // the nine cached values.
    signal.setValueAt(1, 9);

    QCOMPARE(signal.values, (QVector<double>{1, 9, 3, 1, 9, 3, 1, 9, 3}));
    QCOMPARE(signal.samples.value(1), 9.0);
    QCOMPARE(signal.maxValue, 9.0);
}

void TestSignal::setValueAtLeavesSharingCopyAsItWas_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("3 samples") << 3;
    // Long enough that the signal's own copy is offered huge pages.
    QTest::newRow("600,000 samples") << 600000;
}

// A copy shares the samples and the cached vectors until either side is
// written: then the written one takes storage of its own, with every value.
void TestSignal::setValueAtLeavesSharingCopyAsItWas()
{
    QFETCH(int, count);
    QVector<double> xs(count);
    QVector<double> ys(count);
    for (int i = 0; i < count; ++i) {
        xs[i] = i;
        // Values run from 0 to 4, so the 9 written later cannot be mistaken for an original one.
        ys[i] = i % 5;
    }
    Signal signal(xs, ys);
    // Gives every sample a second cached place, count positions further on, so the checks can look
    // at both blocks.
    signal.extendRight();
    const Signal copy = signal;
    // Equal addresses prove that nothing was copied yet. constData() is needed here: data() on the
    // non-const signal would detach it and end the sharing.
    QCOMPARE(copy.values.constData(), signal.values.constData());

    signal.setValueAt(1, 9);

    QVERIFY(copy.values.constData() != signal.values.constData());
    QCOMPARE(copy.values[1], 1.0);
    QCOMPARE(copy.values[count + 1], 1.0);
    QCOMPARE(copy.samples.value(1), 1.0);
    QCOMPARE(signal.values[1], 9.0);
    QCOMPARE(signal.values[count + 1], 9.0);
    QCOMPARE(signal.samples.value(1), 9.0);
    // Every other value came along unchanged.
    signal.setValueAt(1, 1);
    // With sample 1 back at its old value, the detached storage has to match the copy in all
    // entries, both blocks included.
    QCOMPARE(signal.values, copy.values);
    QVERIFY(signal.samples == copy.samples);
}

void TestSignal::setValueAtOnlyWidensExtremes()
{
    Signal signal = rampSignal();
    signal.setValueAt(2, -5); // the sample that held the maximum, now the minimum
    QCOMPARE(signal.minValue, -5.0);
    QCOMPARE(signal.maxValue, 3.0);

    // A full scan of 1, 2, -5 brings the maximum down from the stale 3 to 2, which setValueAt had
    // left as it was.
    signal.updateExtrema();
    QCOMPARE(signal.minValue, -5.0);
    QCOMPARE(signal.maxValue, 2.0);
}

void TestSignal::setValueAtIgnoresIndexOutsideSamples()
{
    Signal signal = rampSignal();
    // Valid indices are 0 to 2. Both calls must leave the extremes alone too: maxValue stays 3 and
    // not 7.
    signal.setValueAt(-1, 7);
    signal.setValueAt(3, 7);
    QCOMPARE(signal.samples.values(), (QList<double>{1, 2, 3}));
    QCOMPARE(signal.values, (QVector<double>{1, 2, 3}));
    QCOMPARE(signal.maxValue, 3.0);

    // A sample added without rebuilding the cache: the cache is too short to hold
    // it, so only the sample changes.
    signal.samples.insert(5, 0);
    // Index 3 is now the entry with key 5, valid for the samples but past the end of the three
    // cached values.
    signal.setValueAt(3, 8);
    QCOMPARE(signal.samples.value(5), 8.0);
    QCOMPARE(signal.values, (QVector<double>{1, 2, 3}));
}

// A long signal, and period counts that claim more copies than the cache
// holds, so many that their positions lie beyond an int: only the copies
// the cache holds change.
void TestSignal::setValueAtStaysInsideTheCache_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("leftPeriods");
    QTest::addColumn<int>("rightPeriods");
    QTest::addColumn<int>("cachedBlocks");

    QTest::newRow("1,048,576 samples, one period each side") << 1048576 << 1 << 1 << 3;
    // The last claimed block would start at 4096 * 1048576 = 4294967296, beyond a 32-bit int,
    // while the cache holds two blocks.
    QTest::newRow("1,048,576 samples, 4096 periods claimed") << 1048576 << 0 << 4096 << 2;
    // Here even leftPeriods + 1 + rightPeriods does not fit an int.
    QTest::newRow("3 samples, every int of periods claimed")
        << 3 << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() << 3;
}

void TestSignal::setValueAtStaysInsideTheCache()
{
    QFETCH(int, count);
    QFETCH(int, leftPeriods);
    QFETCH(int, rightPeriods);
    QFETCH(int, cachedBlocks);

    QVector<double> xs(count);
    for (int i = 0; i < count; ++i)
        xs[i] = i;
    Signal signal(xs, QVector<double>(count, 1.0));
    // Starts at 1 because the constructor already supplied the first block.
    for (int block = 1; block < cachedBlocks; ++block)
        signal.extendRight();
    // Set last, since extendRight keeps counts of its own. From here on the counts may disagree
    // with the cache size.
    signal.leftPeriods = leftPeriods;
    signal.rightPeriods = rightPeriods;

    // The last sample has its final copy in the very last cache entry, so stopping one block early
    // would be noticed.
    const int index = count - 1;
    signal.setValueAt(index, -2.0);

    QCOMPARE(signal.samples.last(), -2.0);
    // The write must not grow the cache to fit the claimed periods.
    QCOMPARE(signal.values.size(), count * cachedBlocks);
    for (int position = 0; position < signal.values.size(); ++position) {
        const double expected = position % count == index ? -2.0 : 1.0;
        if (signal.values[position] != expected)
            QFAIL(qPrintable(QStringLiteral("position %1 holds %2")
                                 .arg(position)
                                 .arg(signal.values[position])));
    }
}

void TestSignal::updateExtremaIsExact()
{
    // With all values below zero, a scan that started its maximum at 0 would answer 0 instead of
    // -1.
    Signal negative({0, 1, 2}, {-3, -1, -2});
    negative.minValue = 100;
    negative.maxValue = -100;
    negative.updateExtrema();
    QCOMPARE(negative.minValue, -3.0);
    QCOMPARE(negative.maxValue, -1.0);

    Signal empty;
    empty.updateExtrema();
    // Without samples the starting values of the scan remain, so the minimum is greater than the
    // maximum; callers have to expect that for an empty signal.
    QCOMPARE(empty.maxValue, lowestDouble);
    QCOMPARE(empty.minValue, highestDouble);
}

void TestSignal::multiplyPairsByPosition()
{
    Signal left({0, 1, 2}, {1, -2, 3});
    left.spacing = 0.5;
    extend(left, QStringLiteral("LRR"));
    // These keys differ from the left ones on purpose: only position matters, giving 1 * 4, -2 * 5
    // and 3 * 6 at the keys 0, 1, 2.
    const Signal right({10, 20, 30}, {4, 5, 6});

    const Signal product = left.multiply(right);
    QCOMPARE(product.samples.keys(), (QList<double>{0, 1, 2}));
    QCOMPARE(product.samples.values(), (QList<double>{4, -10, 18}));
    QCOMPARE(product.minValue, -10.0);
    QCOMPARE(product.maxValue, 18.0);
    // Taken from the left operand; the right one, built from 10, 20, 30, has a spacing of 10.
    QCOMPARE(product.spacing, 0.5);
    // The same periodic copies as the left operand.
    QCOMPARE(product.leftPeriods, 1);
    QCOMPARE(product.rightPeriods, 2);
    QCOMPARE(product.keys, left.keys);
    // One block on the left, the samples and two on the right make four repeats of the product.
    QCOMPARE(product.values, (QVector<double>{4, -10, 18, 4, -10, 18, 4, -10, 18, 4, -10, 18}));
}

void TestSignal::multiplyOfDifferentCountsIsEmpty()
{
    Signal four({0, 1, 2, 3}, {1, 1, 1, 1});
    four.spacing = 0.25;
    const Signal five({0, 1, 2, 3, 4}, {1, 1, 1, 1, 1});

    const Signal product = four.multiply(five);
    // A count mismatch gives an empty signal rather than a product of the four pairs that exist;
    // the spacing of the left operand still comes along.
    QVERIFY(product.samples.isEmpty());
    QVERIFY(product.keys.isEmpty());
    QCOMPARE(product.spacing, 0.25);
    QCOMPARE(product.minValue, 0.0);
    QCOMPARE(product.maxValue, 0.0);
}

QTEST_GUILESS_MAIN(TestSignal)
#include "tst_signal.moc"
