/*
 * Checks filter gains against values worked out by hand or by a second formula. Gains are tested
 * one index at a time, as a mirrored curve over a whole spectrum, as factors applied to a
 * magnitude signal in place, and as points for a preview plot. The table tests are pairs: the
 * _data slot fills rows, then its partner runs once per row and fetches the columns by name. Both
 * edges of the ideal and band filters count as inside, and the indices in the upper half of a
 * spectrum take the gain of their mirror index.
 */
#include "filtergain.h"
#include "filterpreview.h"
#include "sampledsignal.h"

#include "filtertestdata.h"
#include "fuzzycompare.h"

#include <QtTest>

#include <cmath>

using Lore::FilterKind;
using Lore::FilterParameters;
using Lore::Signal;

using namespace FilterTestData;

namespace {

// Expands g(0), g(1), ... up to the middle into a full curve by reading index min(k, count - k).
// With count 8 the reads are 0 1 2 3 4 3 2 1, with count 7 they are 0 1 2 3 3 2 1. The list
// therefore needs count / 2 + 1 entries, rounded down, or at() runs out of range.
QVector<double> mirrored(const QVector<double> &lowerHalf, int count)
{
    QVector<double> gains;
    for (int k = 0; k < count; ++k)
        gains.append(lowerHalf.at(std::min(k, count - k)));
    return gains;
}

// The Gaussian gain at i = ratio * omega0, in a form of its own: the ratio
// squared rather than the index.
double gaussianAtRatio(double ratio)
{
    return std::exp(-0.5 * ratio * ratio);
}

// Relative to the expected gain, however small: a gain of 1e-20 that came out
// as 1e-15 is as wrong as one of 0.5 that came out as 0.6.
bool relativelyEqual(double actual, double expected, double tolerance)
{
    // An expected gain of 0 leaves no tolerance at all, so only an exact 0 passes, and that needs
    // <= rather than <. A NaN makes the comparison false and so counts as unequal.
    return std::abs(actual - expected) <= tolerance * std::abs(expected);
}

// A failed check returns from this helper only. The calling test is marked as failed but goes on
// with its next statement.
void compareGains(const QVector<double> &actual, const QVector<double> &expected)
{
    // Must come first: it returns on a mismatch, which keeps at(k) below within both vectors.
    QCOMPARE(actual.size(), expected.size());
    for (int k = 0; k < expected.size(); ++k) {
        QVERIFY2(!std::isnan(actual.at(k)), qPrintable(QStringLiteral("NaN at %1").arg(k)));
        QVERIFY2(LoreTest::nearlyEqual(actual.at(k), expected.at(k), 1e-12),
                 qPrintable(QStringLiteral("index %1: %2").arg(k).arg(
                     QString::fromLatin1(LoreTest::describe(actual.at(k), expected.at(k))))));
    }
}

} // namespace

class TestFilterGain : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the data function by its name, the test's name plus _data, so the two have to
    // be renamed together.
    void mirroredCurve_data();
    void mirroredCurve();
    void gainsFarUpTheSpectrum_data();
    void gainsFarUpTheSpectrum();
    void curveOfALongSpectrum_data();
    void curveOfALongSpectrum();
    void butterworthHighPassBlocksDcAtEveryOrder();
    void applyMultipliesMagnitudeInPlace_data();
    void applyMultipliesMagnitudeInPlace();
    void applyKeepsPeriodicCopiesAndSpacing();
    void applyToSingleCoefficient();
    void applyToEmptyMagnitude();
    void filteringTwiceMultipliesGains();
    void previewPoints_data();
    void previewPoints();
    void previewOrderPutsNewestFirstAmongEqualKeys();
};

void TestFilterGain::mirroredCurve_data()
{
    // QFETCH looks columns up by these names, and each row must stream its values in this order
    // and with exactly these types, which is why the counts are int and the gains are spelled out
    // as QVector<double>.
    QTest::addColumn<FilterKind>("kind");
    QTest::addColumn<FilterParameters>("parameters");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<double>>("gains");

    // The Gaussian is exp(-i² / (2 * omega0²)). With omega0 = 2 the divisor is 8, so i = 1, 2, 3,
    // 4 give exponents of -1/8, -4/8, -9/8 and -16/8.
    const double g2 = std::exp(-0.5);       // Gaussian at i = omega0
    const double g1 = std::exp(-1.0 / 8.0); // Gaussian, omega0 = 2, i = 1
    const double g3 = std::exp(-9.0 / 8.0);
    const double g4 = std::exp(-2.0);

    // The cut-off itself passes: indices 0 to 2 are kept, and so are 6 and 7, which mirror to 2
    // and 1.
    QTest::newRow("ideal low-pass, N=8, w0=2")
        << FilterKind::IdealLowPass << cutOff(2) << 8 << QVector<double>{1, 1, 1, 0, 0, 0, 1, 1};
    QTest::newRow("ideal low-pass, odd N=7, w0=2")
        << FilterKind::IdealLowPass << cutOff(2) << 7 << QVector<double>{1, 1, 1, 0, 0, 1, 1};
    QTest::newRow("ideal low-pass, w0=0 keeps DC only")
        << FilterKind::IdealLowPass << cutOff(0) << 6 << QVector<double>{1, 0, 0, 0, 0, 0};
    QTest::newRow("ideal high-pass, N=8, w0=3")
        << FilterKind::IdealHighPass << cutOff(3) << 8 << QVector<double>{0, 0, 0, 1, 1, 1, 0, 0};
    QTest::newRow("ideal high-pass, w0=0 passes all")
        << FilterKind::IdealHighPass << cutOff(0) << 5 << QVector<double>{1, 1, 1, 1, 1};
    // The band shows up twice, at 2..4 and at its mirror image 16 - 4 .. 16 - 2, that is 12..14.
    QTest::newRow("band-pass, N=16, 2..4")
        << FilterKind::BandPass << band(2, 4) << 16
        << QVector<double>{0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0};
    QTest::newRow("band-pass, N=16, 3..3")
        << FilterKind::BandPass << band(3, 3) << 16
        << QVector<double>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    QTest::newRow("band-pass, lower edge 0")
        << FilterKind::BandPass << band(0, 1) << 6 << QVector<double>{1, 1, 0, 0, 0, 1};
    // An odd count has no single middle coefficient. Indices 4 and 5 both map to 4, so a band one
    // index wide passes two neighbours.
    QTest::newRow("band-pass, N=9 odd, 4..4 mirrors half")
        << FilterKind::BandPass << band(4, 4) << 9 << QVector<double>{0, 0, 0, 0, 1, 1, 0, 0, 0};
    QTest::newRow("Gaussian low-pass, w0=2")
        << FilterKind::GaussianLowPass << cutOff(2) << 8
        << mirrored({1, g1, g2, g3, g4}, 8);
    // With a cut-off of 0 the ratio at DC would be 0 / 0. The expected answer is 0 there too, not
    // 1 and not NaN.
    QTest::newRow("Gaussian low-pass, w0=0 zeroes all")
        << FilterKind::GaussianLowPass << cutOff(0) << 8 << QVector<double>(8, 0.0);
    QTest::newRow("Gaussian high-pass, w0=2")
        << FilterKind::GaussianHighPass << cutOff(2) << 7
        << mirrored({0, 1 - g1, 1 - g2, 1 - g3}, 7);
    QTest::newRow("Gaussian high-pass, w0=0 passes all")
        << FilterKind::GaussianHighPass << cutOff(0) << 8 << QVector<double>(8, 1.0);
    // The gain is 1 / (1 + (i / omega0)^(2n)). The last entry is i = 8: the ratio 2 to the power 4
    // is 16, hence 1/17.
    QTest::newRow("Butterworth low-pass, w0=4, n=2")
        << FilterKind::ButterworthLowPass << cutOff(4, 2) << 16
        << mirrored({1, 1 / (1 + std::pow(0.25, 4)), 1 / (1 + std::pow(0.5, 4)),
                     1 / (1 + std::pow(0.75, 4)), 0.5, 1 / (1 + std::pow(1.25, 4)),
                     1 / (1 + std::pow(1.5, 4)), 1 / (1 + std::pow(1.75, 4)), 1.0 / 17},
                    16);
    // Order 0 turns the power into 1 at any index, DC included, so the gain is 1 / (1 + 1).
    QTest::newRow("Butterworth low-pass, n=0 halves all")
        << FilterKind::ButterworthLowPass << cutOff(3, 0) << 8 << QVector<double>(8, 0.5);
    QTest::newRow("Butterworth low-pass, w0=0 zeroes all")
        << FilterKind::ButterworthLowPass << cutOff(0, 2) << 8 << QVector<double>(8, 0.0);
    // Two special cases meet here, and the zero cut-off wins: the result is 0, not the 0.5 of
    // order 0.
    QTest::newRow("Butterworth low-pass, w0=0 and n=0 zeroes all")
        << FilterKind::ButterworthLowPass << cutOff(0, 0) << 4 << QVector<double>(4, 0.0);
    // Here the ratio is turned over, omega0 / i. For i = 1 it is 2, squared 4, giving 1/5; for i =
    // 4 it is 0.5, squared 0.25, giving 0.8. DC would divide by zero and is set to 0.
    QTest::newRow("Butterworth high-pass, w0=2, n=1")
        << FilterKind::ButterworthHighPass << cutOff(2, 1) << 8
        << mirrored({0, 0.2, 0.5, 1 / (1 + 4.0 / 9), 0.8}, 8);
    QTest::newRow("Butterworth high-pass, w0=0, n=1")
        << FilterKind::ButterworthHighPass << cutOff(0, 1) << 6 << QVector<double>{0, 1, 1, 1, 1, 1};
    QTest::newRow("Butterworth high-pass, n=0 halves all but DC")
        << FilterKind::ButterworthHighPass << cutOff(0, 0) << 5
        << QVector<double>{0, 0.5, 0.5, 0.5, 0.5};
    // The curve drops from 0.5 at index 1 to 1 / (1 + 2^198), about 2.5e-60, at index 2. The list
    // writes that and the still smaller gains after it as 0.
    QTest::newRow("Butterworth low-pass, order 99 far above cut-off")
        << FilterKind::ButterworthLowPass << cutOff(1, 99) << 32
        << mirrored({1, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 32);
    QTest::newRow("N=1 holds g(0): ideal high-pass w0=1")
        << FilterKind::IdealHighPass << cutOff(1) << 1 << QVector<double>{0};
    QTest::newRow("N=1 holds g(0): Gaussian low-pass w0=0")
        << FilterKind::GaussianLowPass << cutOff(0) << 1 << QVector<double>{0};
    QTest::newRow("N=2, ideal low-pass w0=0")
        << FilterKind::IdealLowPass << cutOff(0) << 2 << QVector<double>{1, 0};
    // An empty spectrum must give an empty curve, without even the g(0) that a count of 1 holds.
    QTest::newRow("N=0 has no curve")
        << FilterKind::IdealLowPass << cutOff(0) << 0 << QVector<double>{};
}

void TestFilterGain::mirroredCurve()
{
    QFETCH(FilterKind, kind);
    QFETCH(FilterParameters, parameters);
    QFETCH(int, count);
    QFETCH(QVector<double>, gains);

    const Signal curve = Lore::FilterGain::mirroredCurve(kind, count, parameters);
    compareGains(sampleValues(curve), gains);
    // The curve carries its keys twice, in the sample map and in the keys vector, and both have to
    // agree.
    QCOMPARE(QVector<double>::fromList(curve.samples.keys()), indices(count));
    QCOMPARE(curve.keys, indices(count));
}

// Far up a long spectrum, with the index, its square and the cut-off beyond
// what an int product holds (46,341 squared is past 2^31).
void TestFilterGain::gainsFarUpTheSpectrum_data()
{
    QTest::addColumn<FilterKind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<FilterParameters>("parameters");
    QTest::addColumn<double>("gain");

    // The caller passes the ratio ready-made, so the expected value never squares an index. Its
    // sign is left out, as squaring removes it.
    const auto gaussian = [](FilterKind kind, int index, int omega0, double ratio) {
        const double low = gaussianAtRatio(ratio);
        // addRow formats the name from the arguments, which keeps the rows of the two kinds apart
        // in the output.
        QTest::addRow("%s, i=%d, w0=%d", kind == FilterKind::GaussianLowPass ? "low" : "high",
                      index, omega0)
            << kind << index << cutOff(omega0) << (kind == FilterKind::GaussianLowPass ? low : 1 - low);
    };
    // 46340 squared is 2,147,395,600 and still fits an int, while 46341 squared is 2,147,488,281
    // and does not; the first two rows sit on either side of that limit.
    for (FilterKind kind : {FilterKind::GaussianLowPass, FilterKind::GaussianHighPass}) {
        gaussian(kind, 46340, 46340, 1.0);
        gaussian(kind, 46341, 46341, 1.0);
        gaussian(kind, 46341, 5000, 46341.0 / 5000.0);
        gaussian(kind, 50000, 5000, 10.0);
        gaussian(kind, 100000, 50000, 2.0);
        gaussian(kind, 5000000, 5000000, 1.0);
        gaussian(kind, 5000000, 2500000, 2.0);
        // A negative index must give the same gain as its positive twin in the row above.
        gaussian(kind, -5000000, 2500000, 2.0);
        // The exponent is -1.25e13, so the low-pass gain underflows to exactly 0 and the high-pass
        // gain is exactly 1.
        gaussian(kind, 5000000, 1, 5000000.0);
        // The largest half of a spectrum an int counts, and twice its cut-off.
        gaussian(kind, 1073741823, 1073741823, 1.0);
        gaussian(kind, 2000000000, 1000000000, 2.0);
    }

    QTest::newRow("Butterworth low, i=5e6, w0=2.5e6, n=1")
        << FilterKind::ButterworthLowPass << 5000000 << cutOff(2500000, 1) << 0.2;
    QTest::newRow("Butterworth low, i=5e6, w0=2.5e6, n=2")
        << FilterKind::ButterworthLowPass << 5000000 << cutOff(2500000, 2) << 1.0 / 17;
    // At the cut-off the ratio is 1 and the gain 0.5 for any order. Raising 4e6 to the power 198
    // on its own would overflow a double, so the division has to come before the power.
    QTest::newRow("Butterworth low, i=w0=4e6, n=99")
        << FilterKind::ButterworthLowPass << 4000000 << cutOff(4000000, 99) << 0.5;
    QTest::newRow("Butterworth low, i=2e9, w0=1e9, n=1")
        << FilterKind::ButterworthLowPass << 2000000000 << cutOff(1000000000, 1) << 0.2;
    QTest::newRow("Butterworth high, i=5e6, w0=2.5e6, n=1")
        << FilterKind::ButterworthHighPass << 5000000 << cutOff(2500000, 1) << 0.8;
    QTest::newRow("Butterworth high, i=5e6, w0=2.5e6, n=2")
        << FilterKind::ButterworthHighPass << 5000000 << cutOff(2500000, 2) << 16.0 / 17;
    // The exact gain is 1 / (1 + 2^198). A double cannot hold the added 1 next to 2^198, so the
    // expected value is plain 2^-198.
    QTest::newRow("Butterworth high, i=2.5e6, w0=5e6, n=99")
        << FilterKind::ButterworthHighPass << 2500000 << cutOff(5000000, 99) << std::pow(2.0, -198);

    // From here on the rows come in neighbours one index or one cut-off step apart, to catch an
    // edge that is off by one or lost in rounding.
    QTest::newRow("ideal low, just inside")
        << FilterKind::IdealLowPass << 5000000 << cutOff(5000000) << 1.0;
    QTest::newRow("ideal low, just outside")
        << FilterKind::IdealLowPass << 5000000 << cutOff(4999999) << 0.0;
    QTest::newRow("ideal high, just inside")
        << FilterKind::IdealHighPass << 5000000 << cutOff(5000000) << 1.0;
    QTest::newRow("ideal high, just outside")
        << FilterKind::IdealHighPass << 4999999 << cutOff(5000000) << 0.0;
    QTest::newRow("band, lower edge")
        << FilterKind::BandPass << 3000000 << band(3000000, 5000000) << 1.0;
    QTest::newRow("band, upper edge")
        << FilterKind::BandPass << 5000000 << band(3000000, 5000000) << 1.0;
    QTest::newRow("band, below")
        << FilterKind::BandPass << 2999999 << band(3000000, 5000000) << 0.0;
    QTest::newRow("band, above")
        << FilterKind::BandPass << 5000001 << band(3000000, 5000000) << 0.0;
}

void TestFilterGain::gainsFarUpTheSpectrum()
{
    QFETCH(FilterKind, kind);
    QFETCH(int, index);
    QFETCH(FilterParameters, parameters);
    QFETCH(double, gain);

    const double actual = Lore::FilterGain::gain(kind, index, parameters);
    // The comparison has to be relative: under an absolute tolerance of 1e-12 the 2^-198 row would
    // also accept 0.
    QVERIFY2(relativelyEqual(actual, gain, 1e-12), LoreTest::describe(actual, gain).constData());
}

// The whole gain curve of a spectrum of 100,000 coefficients, 46,341 and
// above included, and the dialog's preview of its lower half.
void TestFilterGain::curveOfALongSpectrum_data()
{
    QTest::addColumn<FilterKind>("kind");
    QTest::addColumn<FilterParameters>("parameters");

    QTest::newRow("Gaussian low-pass, w0=5000") << FilterKind::GaussianLowPass << cutOff(5000);
    QTest::newRow("Gaussian high-pass, w0=5000") << FilterKind::GaussianHighPass << cutOff(5000);
    QTest::newRow("Gaussian low-pass, w0=50000") << FilterKind::GaussianLowPass << cutOff(50000);
    QTest::newRow("Butterworth low-pass, w0=30000, n=3")
        << FilterKind::ButterworthLowPass << cutOff(30000, 3);
    // The cut-off lies between 46,341 and the middle index 50,000, so the curve passes through its
    // 0.5 point in the range where an int square overflows.
    QTest::newRow("Butterworth high-pass, w0=47000, n=7")
        << FilterKind::ButterworthHighPass << cutOff(47000, 7);
}

void TestFilterGain::curveOfALongSpectrum()
{
    QFETCH(FilterKind, kind);
    QFETCH(FilterParameters, parameters);
    const int count = 100000;
    const int half = count / 2;
    // Stored as a double so that i / omega0 below is not an integer division.
    const double omega0 = parameters.cutOff;
    const auto expectedAt = [&](int i) {
        const double ratio = i / omega0;
        switch (kind) {
        case FilterKind::GaussianLowPass:
            return gaussianAtRatio(ratio);
        case FilterKind::GaussianHighPass:
            return 1 - gaussianAtRatio(ratio);
        case FilterKind::ButterworthLowPass:
            return 1 / (1 + std::pow(ratio, 2 * parameters.order));
        // Stands for the Butterworth high-pass, the one other kind in the data rows. A new row of
        // another kind needs its own case here. DC is split off because 1 / ratio would divide by
        // zero.
        default:
            return i == 0 ? 0.0 : 1 / (1 + std::pow(1 / ratio, 2 * parameters.order));
        }
    };

    // Failures are worded only when they happen: 100,000 messages built and
    // thrown away would take minutes in a sanitizer build.
    const QVector<double> gains = sampleValues(Lore::FilterGain::mirroredCurve(kind, count, parameters));
    QCOMPARE(gains.size(), count);
    for (int k = 0; k < count; ++k) {
        // The upper half is checked against the mirror index: k = 99,999 is compared with the gain
        // at 1.
        const double expected = expectedAt(std::min(k, count - k));
        if (!relativelyEqual(gains[k], expected, 1e-12))
            QFAIL(qPrintable(QStringLiteral("index %1: %2").arg(k).arg(
                QString::fromLatin1(LoreTest::describe(gains[k], expected)))));
    }

    const QVector<QPointF> preview = Lore::FilterPreview::points(kind, half, parameters);
    // Holds only because the kinds in this test have no step points; an ideal or band filter would
    // add two points for each step.
    QCOMPARE(preview.size(), half + 1);
    for (int i = 0; i <= half; ++i) {
        const QPointF point = preview[i];
        // The preview must match the curve exactly, without a tolerance. The range test is written
        // as a negation so that NaN fails it as well.
        if (point.x() != i || point.y() != gains[i] || !(point.y() >= 0.0 && point.y() <= 1.0))
            QFAIL(qPrintable(QStringLiteral("preview point %1: (%2, %3)")
                                 .arg(i)
                                 .arg(point.x())
                                 .arg(point.y(), 0, 'g', 17)));
    }
}

void TestFilterGain::butterworthHighPassBlocksDcAtEveryOrder()
{
    // A cut-off of 0 leads to 0 / 0 at index 0, and order 0 would otherwise give 0.5 there.
    // QCOMPARE's tolerance scales with the smaller operand, so against 0.0 nothing but zero
    // passes.
    for (int omega0 : {0, 1, 5, 16}) {
        for (int order : {0, 1, 2, 99}) {
            QCOMPARE(Lore::FilterGain::butterworthHighPass(0, omega0, order), 0.0);
            QVERIFY(!std::isnan(Lore::FilterGain::butterworthHighPass(16, omega0, order)));
            QVERIFY(!std::isnan(Lore::FilterGain::butterworthLowPass(0, omega0, order)));
        }
    }
}

void TestFilterGain::applyMultipliesMagnitudeInPlace_data()
{
    QTest::addColumn<FilterKind>("kind");
    QTest::addColumn<FilterParameters>("parameters");
    QTest::addColumn<QVector<double>>("filtered");

    // rampSpectrum(8) is 1 ... 8.
    QTest::newRow("ideal low-pass w0=2")
        << FilterKind::IdealLowPass << cutOff(2) << QVector<double>{1, 2, 3, 0, 0, 0, 7, 8};
    QTest::newRow("Gaussian low-pass w0=0 zeroes")
        << FilterKind::GaussianLowPass << cutOff(0) << QVector<double>(8, 0.0);
    QTest::newRow("Gaussian high-pass w0=0 unchanged")
        << FilterKind::GaussianHighPass << cutOff(0) << QVector<double>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("Butterworth high-pass zeroes DC")
        << FilterKind::ButterworthHighPass << cutOff(0, 3) << QVector<double>{0, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("Butterworth low-pass n=0 halves")
        << FilterKind::ButterworthLowPass << cutOff(1, 0)
        << QVector<double>{0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4};
}

void TestFilterGain::applyMultipliesMagnitudeInPlace()
{
    QFETCH(FilterKind, kind);
    QFETCH(FilterParameters, parameters);
    QFETCH(QVector<double>, filtered);

    Signal magnitude = rampSpectrum(8);
    Lore::FilterGain::apply(magnitude, kind, parameters);
    compareGains(sampleValues(magnitude), filtered);
    QCOMPARE(magnitude.values, filtered);
    // Both limits must be those of the filtered data, not of the ramp: halving everything, for
    // example, moves them from 1 and 8 to 0.5 and 4.
    QCOMPARE(magnitude.maxValue, *std::max_element(filtered.cbegin(), filtered.cend()));
    QCOMPARE(magnitude.minValue, *std::min_element(filtered.cbegin(), filtered.cend()));
}

void TestFilterGain::applyKeepsPeriodicCopiesAndSpacing()
{
    QVector<double> keys{0, 0.5, 1, 1.5};
    Signal magnitude(keys, {4, 3, 2, 1});
    magnitude.extendRight();
    magnitude.extendLeft();

    // The cut-off counts indices, not keys. Index 1 has the key 0.5 and must pass; if keys were
    // compared with 1, its value 3 would be lost.
    Lore::FilterGain::apply(magnitude, FilterKind::IdealHighPass, cutOff(1));

    QCOMPARE(magnitude.spacing, 0.5);
    QCOMPARE(magnitude.leftPeriods, 1);
    QCOMPARE(magnitude.rightPeriods, 1);
    QCOMPARE(QVector<double>::fromList(magnitude.samples.keys()), keys);
    QCOMPARE(sampleValues(magnitude), (QVector<double>{0, 3, 2, 1}));
    // Three periods of four values, left copy, original and right copy. The zeroed DC has to
    // appear in each, so the copies must follow the filtered samples.
    QCOMPARE(magnitude.values, (QVector<double>{0, 3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1}));
}

// The lone coefficient is DC, so just g(0) matters. The second filter works on the result of the
// first: 5 * 1, then 5 * 0. The sample stays in the map with the value 0.
void TestFilterGain::applyToSingleCoefficient()
{
    Signal magnitude({0.0}, {5.0});
    Lore::FilterGain::apply(magnitude, FilterKind::GaussianHighPass, cutOff(0));
    QCOMPARE(sampleValues(magnitude), QVector<double>{5.0});
    Lore::FilterGain::apply(magnitude, FilterKind::ButterworthLowPass, cutOff(0, 2));
    QCOMPARE(magnitude.samples.size(), 1);
    QCOMPARE(sampleValues(magnitude), QVector<double>{0.0});
}

void TestFilterGain::applyToEmptyMagnitude()
{
    Signal magnitude({}, {});
    // Set by hand, since no keys exist to derive it from, to show that filtering leaves it alone.
    magnitude.spacing = 0.25;
    Lore::FilterGain::apply(magnitude, FilterKind::BandPass, band(0, 0));
    QVERIFY(magnitude.samples.isEmpty());
    QVERIFY(magnitude.keys.isEmpty());
    QVERIFY(magnitude.values.isEmpty());
    // Without values there is no smallest or largest one, and both limits are expected to be 0.
    QCOMPARE(magnitude.minValue, 0.0);
    QCOMPARE(magnitude.maxValue, 0.0);
    QCOMPARE(magnitude.spacing, 0.25);
}

void TestFilterGain::filteringTwiceMultipliesGains()
{
    Signal magnitude = rampSpectrum(8);
    Lore::FilterGain::apply(magnitude, FilterKind::ButterworthLowPass, cutOff(2, 0));
    Lore::FilterGain::apply(magnitude, FilterKind::IdealLowPass, cutOff(1));
    // Order 0 first halves the ramp to 0.5, 1, 1.5 ... 4, then the cut-off of 1 keeps positions 0,
    // 1 and 7.
    compareGains(sampleValues(magnitude), {0.5, 1, 0, 0, 0, 0, 0, 4});
}

void TestFilterGain::previewPoints_data()
{
    QTest::addColumn<FilterKind>("kind");
    QTest::addColumn<FilterParameters>("parameters");
    QTest::addColumn<int>("half");
    QTest::addColumn<QVector<QPointF>>("points");

    // A step is drawn as two points with the same x, halfway between the last index inside and the
    // first one outside. The last passing index is 1, so the line drops at 1.5, from gain 1 to
    // gain 0.
    QTest::newRow("ideal low-pass falls after w0")
        << FilterKind::IdealLowPass << cutOff(1) << 3
        << QVector<QPointF>{{0, 1}, {1, 1}, {1.5, 1}, {1.5, 0}, {2, 0}, {3, 0}};
    // The fall at 2.5 lies beyond the last index 2 and is still expected.
    QTest::newRow("ideal low-pass at half falls past the end")
        << FilterKind::IdealLowPass << cutOff(2) << 2
        << QVector<QPointF>{{0, 1}, {1, 1}, {2, 1}, {2.5, 1}, {2.5, 0}};
    QTest::newRow("ideal high-pass rises before w0")
        << FilterKind::IdealHighPass << cutOff(2) << 3
        << QVector<QPointF>{{0, 0}, {1, 0}, {1.5, 0}, {1.5, 1}, {2, 1}, {3, 1}};
    // Index 0 already passes, so the rise lands at -0.5, ahead of the first index point.
    QTest::newRow("ideal high-pass w0=0 rises before the axis")
        << FilterKind::IdealHighPass << cutOff(0) << 1
        << QVector<QPointF>{{-0.5, 0}, {-0.5, 1}, {0, 1}, {1, 1}};
    QTest::newRow("band-pass rises and falls")
        << FilterKind::BandPass << band(1, 2) << 4
        << QVector<QPointF>{{0, 0}, {0.5, 0}, {0.5, 1}, {1, 1}, {2, 1}, {2.5, 1}, {2.5, 0},
                            {3, 0}, {4, 0}};
    // Lower and upper edge coincide, yet the rise at 1.5 and the fall at 2.5 stay apart and
    // enclose the single point at 2.
    QTest::newRow("band-pass one index wide")
        << FilterKind::BandPass << band(2, 2) << 3
        << QVector<QPointF>{{0, 0}, {1, 0}, {1.5, 0}, {1.5, 1}, {2, 1}, {2.5, 1}, {2.5, 0},
                            {3, 0}};
    QTest::newRow("Gaussian has no step points")
        << FilterKind::GaussianLowPass << cutOff(0) << 2
        << QVector<QPointF>{{0, 0}, {1, 0}, {2, 0}};
    QTest::newRow("Butterworth high-pass has no step points")
        << FilterKind::ButterworthHighPass << cutOff(1, 1) << 2
        << QVector<QPointF>{{0, 0}, {1, 0.5}, {2, 0.8}};
    QTest::newRow("half 0 holds g(0) and the steps")
        << FilterKind::IdealLowPass << cutOff(0) << 0
        << QVector<QPointF>{{0, 1}, {0.5, 1}, {0.5, 0}};
}

void TestFilterGain::previewPoints()
{
    QFETCH(FilterKind, kind);
    QFETCH(FilterParameters, parameters);
    QFETCH(int, half);
    QFETCH(QVector<QPointF>, points);

    // The order of the points counts too: at a rise the 0 must precede the 1 and at a fall the
    // reverse, or the line would run backwards along the step.
    QCOMPARE(Lore::FilterPreview::points(kind, half, parameters), points);
}

void TestFilterGain::previewOrderPutsNewestFirstAmongEqualKeys()
{
    // Among the three points at x = 2 the y value tells the order of adding, 0, 1, 2. They must
    // come out as 2, 1, 0, so a plain stable sort by x would fail.
    const QVector<QPointF> added{{2, 0}, {1, 0}, {2, 1}, {0, 5}, {2, 2}};
    QCOMPARE(Lore::FilterPreview::orderedNewestFirst(added),
             (QVector<QPointF>{{0, 5}, {1, 0}, {2, 2}, {2, 1}, {2, 0}}));
}

// Generates a main() that runs the slots without creating an application object, so a test added
// here cannot rely on one.
QTEST_APPLESS_MAIN(TestFilterGain)

#include "tst_filtergain.moc"
