/*
 * Checks how FrequencyScale turns a signed frequency index into a physical frequency, and when it
 * falls back to the plain index. The rows give a unit, a sample count and a step, and scaleOf
 * picks the factory for that unit, so one test body serves both units. Wrapping an index of the
 * upper half to a negative one is left to Lore::signedFrequency, whose result goes into
 * frequencyOf.
 */
#include "frequencyscale.h"
#include "spectrum.h"

#include <QtTest>

#include <cmath>
#include <limits>

using Lore::FrequencyScale;

Q_DECLARE_METATYPE(FrequencyScale::Unit)

class TestFrequencyScale : public QObject
{
    Q_OBJECT

private slots:
    void physicalFrequencyOfAnIndex_data();
    void physicalFrequencyOfAnIndex();
    void noPhysicalFrequencyGivesTheIndex_data();
    void noPhysicalFrequencyGivesTheIndex();
};

namespace {

const double infinity = std::numeric_limits<double>::infinity();
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// `step` is a sample rate for Hz, a spacing of x otherwise.
FrequencyScale scaleOf(FrequencyScale::Unit unit, int sampleCount, double step)
{
    return unit == FrequencyScale::Unit::Hertz ? FrequencyScale::hertz(sampleCount, step)
                                               : FrequencyScale::perUnitOfX(sampleCount, step);
}

} // namespace

void TestFrequencyScale::physicalFrequencyOfAnIndex_data()
{
    QTest::addColumn<FrequencyScale::Unit>("unit");
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("frequency");

    const auto hertz = FrequencyScale::Unit::Hertz;
    const auto perUnit = FrequencyScale::Unit::PerUnitOfX;
    // A 125 Hz sine sampled every millisecond.
    QTest::newRow("1000 samples at 1 kHz, index 125") << hertz << 1000 << 1000.0 << 125 << 125.0;
    // In Hz the result is signed index * rate / count: 8 * 1000 / 64 = 125.
    QTest::newRow("64 samples at 1 kHz, index 8") << hertz << 64 << 1000.0 << 8 << 125.0;
    QTest::newRow("64 samples at 1 kHz, index 1") << hertz << 64 << 1000.0 << 1 << 15.625;
    // Exactly half of the count still counts as positive: 32 * 1000 / 64 = 500, not -500.
    QTest::newRow("64 samples at 1 kHz, index 32") << hertz << 64 << 1000.0 << 32 << 500.0;
    // The upper half stands for negative frequencies.
    QTest::newRow("64 samples at 1 kHz, index 56") << hertz << 64 << 1000.0 << 56 << -125.0;
    QTest::newRow("64 samples at 1 kHz, index 63") << hertz << 64 << 1000.0 << 63 << -15.625;
    // With an odd count no index falls on the half: 8 becomes 8 - 15 = -7, and -7 * 30 / 15 = -14.
    QTest::newRow("15 samples at 30 Hz, index 8") << hertz << 15 << 30.0 << 8 << -14.0;
    QTest::newRow("44100 Hz, 441 samples, index 10") << hertz << 441 << 44100.0 << 10 << 1000.0;
    QTest::newRow("one sample at 8 kHz") << hertz << 1 << 8000.0 << 0 << 0.0;
    // Per unit of x the result is signed index / (count * size of dx): 3 / (16 * 1) = 0.1875.
    QTest::newRow("dx 1, 16 samples, index 3") << perUnit << 16 << 1.0 << 3 << 0.1875;
    QTest::newRow("dx 0.5, 16 samples, index 4") << perUnit << 16 << 0.5 << 4 << 0.5;
    // Index 12 wraps to 12 - 16 = -4, and -4 / (16 * 0.5) = -0.5.
    QTest::newRow("dx 0.5, 16 samples, index 12") << perUnit << 16 << 0.5 << 12 << -0.5;
    QTest::newRow("dx 2, 8 samples, index 4") << perUnit << 8 << 2.0 << 4 << 0.25;
    // Falling x (a file written backwards) spans the same period.
    QTest::newRow("dx -0.5, 16 samples, index 4") << perUnit << 16 << -0.5 << 4 << 0.5;
    QTest::newRow("dx 0.001, 1000 samples, index 125") << perUnit << 1000 << 0.001 << 125 << 125.0;
    QTest::newRow("one sample, dx 0.25") << perUnit << 1 << 0.25 << 0 << 0.0;
}

void TestFrequencyScale::physicalFrequencyOfAnIndex()
{
    QFETCH(FrequencyScale::Unit, unit);
    QFETCH(int, sampleCount);
    QFETCH(double, step);
    QFETCH(int, index);
    QFETCH(double, frequency);

    const FrequencyScale scale = scaleOf(unit, sampleCount, step);
    QCOMPARE(scale.unit(), unit);
    QVERIFY(!scale.isIndex());
    const double found = scale.frequencyOf(Lore::signedFrequency(index, sampleCount));
    // The tolerance is relative, so an expected 0 allows no error at all; the comparison has to be
    // <= for an exact 0 to pass.
    QVERIFY2(std::abs(found - frequency) <= 1e-12 * std::abs(frequency),
             qPrintable(QString::number(found, 'g', 17)));
}

void TestFrequencyScale::noPhysicalFrequencyGivesTheIndex_data()
{
    QTest::addColumn<FrequencyScale::Unit>("unit");
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<double>("step");

    const auto hertz = FrequencyScale::Unit::Hertz;
    const auto perUnit = FrequencyScale::Unit::PerUnitOfX;
    QTest::newRow("no samples, 1 kHz") << hertz << 0 << 1000.0;
    QTest::newRow("rate 0") << hertz << 16 << 0.0;
    // A negative rate gives no frequency, whereas a negative dx does: the row with dx -0.5 above
    // expects the same 0.5 as dx 0.5.
    QTest::newRow("negative rate") << hertz << 16 << -8000.0;
    QTest::newRow("infinite rate") << hertz << 16 << infinity;
    QTest::newRow("no samples, dx 1") << perUnit << 0 << 1.0;
    QTest::newRow("dx 0") << perUnit << 16 << 0.0;
    QTest::newRow("dx not a number") << perUnit << 16 << notANumber;
}

void TestFrequencyScale::noPhysicalFrequencyGivesTheIndex()
{
    QFETCH(FrequencyScale::Unit, unit);
    QFETCH(int, sampleCount);
    QFETCH(double, step);

    const FrequencyScale scale = scaleOf(unit, sampleCount, step);
    QVERIFY(scale.isIndex());
    // The index comes back as it went in, sign included.
    QCOMPARE(scale.frequencyOf(-7), -7.0);
    // Whatever unit was asked for, the fallback must equal a default-constructed scale.
    QVERIFY(scale == FrequencyScale());
}

QTEST_APPLESS_MAIN(TestFrequencyScale)
#include "tst_frequencyscale.moc"
