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

QVector<double> mirrored(const QVector<double> &lowerHalf, int count)
{
    QVector<double> gains;
    for (int k = 0; k < count; ++k)
        gains.append(lowerHalf.at(std::min(k, count - k)));
    return gains;
}

void compareGains(const QVector<double> &actual, const QVector<double> &expected)
{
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
    void mirroredCurve_data();
    void mirroredCurve();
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
    QTest::addColumn<FilterKind>("kind");
    QTest::addColumn<FilterParameters>("parameters");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<double>>("gains");

    const double g2 = std::exp(-0.5);       // Gaussian at i = omega0
    const double g1 = std::exp(-1.0 / 8.0); // Gaussian, omega0 = 2, i = 1
    const double g3 = std::exp(-9.0 / 8.0);
    const double g4 = std::exp(-2.0);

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
    QTest::newRow("band-pass, N=16, 2..4")
        << FilterKind::BandPass << band(2, 4) << 16
        << QVector<double>{0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0};
    QTest::newRow("band-pass, N=16, 3..3")
        << FilterKind::BandPass << band(3, 3) << 16
        << QVector<double>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    QTest::newRow("band-pass, lower edge 0")
        << FilterKind::BandPass << band(0, 1) << 6 << QVector<double>{1, 1, 0, 0, 0, 1};
    QTest::newRow("band-pass, N=9 odd, 4..4 mirrors half")
        << FilterKind::BandPass << band(4, 4) << 9 << QVector<double>{0, 0, 0, 0, 1, 1, 0, 0, 0};
    QTest::newRow("Gaussian low-pass, w0=2")
        << FilterKind::GaussianLowPass << cutOff(2) << 8
        << mirrored({1, g1, g2, g3, g4}, 8);
    QTest::newRow("Gaussian low-pass, w0=0 zeroes all")
        << FilterKind::GaussianLowPass << cutOff(0) << 8 << QVector<double>(8, 0.0);
    QTest::newRow("Gaussian high-pass, w0=2")
        << FilterKind::GaussianHighPass << cutOff(2) << 7
        << mirrored({0, 1 - g1, 1 - g2, 1 - g3}, 7);
    QTest::newRow("Gaussian high-pass, w0=0 passes all")
        << FilterKind::GaussianHighPass << cutOff(0) << 8 << QVector<double>(8, 1.0);
    QTest::newRow("Butterworth low-pass, w0=4, n=2")
        << FilterKind::ButterworthLowPass << cutOff(4, 2) << 16
        << mirrored({1, 1 / (1 + std::pow(0.25, 4)), 1 / (1 + std::pow(0.5, 4)),
                     1 / (1 + std::pow(0.75, 4)), 0.5, 1 / (1 + std::pow(1.25, 4)),
                     1 / (1 + std::pow(1.5, 4)), 1 / (1 + std::pow(1.75, 4)), 1.0 / 17},
                    16);
    QTest::newRow("Butterworth low-pass, n=0 halves all")
        << FilterKind::ButterworthLowPass << cutOff(3, 0) << 8 << QVector<double>(8, 0.5);
    QTest::newRow("Butterworth low-pass, w0=0 zeroes all")
        << FilterKind::ButterworthLowPass << cutOff(0, 2) << 8 << QVector<double>(8, 0.0);
    QTest::newRow("Butterworth low-pass, w0=0 and n=0 zeroes all")
        << FilterKind::ButterworthLowPass << cutOff(0, 0) << 4 << QVector<double>(4, 0.0);
    QTest::newRow("Butterworth high-pass, w0=2, n=1")
        << FilterKind::ButterworthHighPass << cutOff(2, 1) << 8
        << mirrored({0, 0.2, 0.5, 1 / (1 + 4.0 / 9), 0.8}, 8);
    QTest::newRow("Butterworth high-pass, w0=0, n=1")
        << FilterKind::ButterworthHighPass << cutOff(0, 1) << 6 << QVector<double>{0, 1, 1, 1, 1, 1};
    QTest::newRow("Butterworth high-pass, n=0 halves all but DC")
        << FilterKind::ButterworthHighPass << cutOff(0, 0) << 5
        << QVector<double>{0, 0.5, 0.5, 0.5, 0.5};
    QTest::newRow("Butterworth low-pass, order 99 far above cut-off")
        << FilterKind::ButterworthLowPass << cutOff(1, 99) << 32
        << mirrored({1, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 32);
    QTest::newRow("N=1 holds g(0): ideal high-pass w0=1")
        << FilterKind::IdealHighPass << cutOff(1) << 1 << QVector<double>{0};
    QTest::newRow("N=1 holds g(0): Gaussian low-pass w0=0")
        << FilterKind::GaussianLowPass << cutOff(0) << 1 << QVector<double>{0};
    QTest::newRow("N=2, ideal low-pass w0=0")
        << FilterKind::IdealLowPass << cutOff(0) << 2 << QVector<double>{1, 0};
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
    QCOMPARE(QVector<double>::fromList(curve.samples.keys()), indices(count));
    QCOMPARE(curve.keys, indices(count));
}

void TestFilterGain::butterworthHighPassBlocksDcAtEveryOrder()
{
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
    QCOMPARE(magnitude.maxValue, *std::max_element(filtered.cbegin(), filtered.cend()));
    QCOMPARE(magnitude.minValue, *std::min_element(filtered.cbegin(), filtered.cend()));
}

void TestFilterGain::applyKeepsPeriodicCopiesAndSpacing()
{
    QVector<double> keys{0, 0.5, 1, 1.5};
    Signal magnitude(keys, {4, 3, 2, 1});
    magnitude.extendRight();
    magnitude.extendLeft();

    Lore::FilterGain::apply(magnitude, FilterKind::IdealHighPass, cutOff(1));

    QCOMPARE(magnitude.spacing, 0.5);
    QCOMPARE(magnitude.leftPeriods, 1);
    QCOMPARE(magnitude.rightPeriods, 1);
    QCOMPARE(QVector<double>::fromList(magnitude.samples.keys()), keys);
    QCOMPARE(sampleValues(magnitude), (QVector<double>{0, 3, 2, 1}));
    QCOMPARE(magnitude.values, (QVector<double>{0, 3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1}));
}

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
    magnitude.spacing = 0.25;
    Lore::FilterGain::apply(magnitude, FilterKind::BandPass, band(0, 0));
    QVERIFY(magnitude.samples.isEmpty());
    QVERIFY(magnitude.keys.isEmpty());
    QVERIFY(magnitude.values.isEmpty());
    QCOMPARE(magnitude.minValue, 0.0);
    QCOMPARE(magnitude.maxValue, 0.0);
    QCOMPARE(magnitude.spacing, 0.25);
}

void TestFilterGain::filteringTwiceMultipliesGains()
{
    Signal magnitude = rampSpectrum(8);
    Lore::FilterGain::apply(magnitude, FilterKind::ButterworthLowPass, cutOff(2, 0));
    Lore::FilterGain::apply(magnitude, FilterKind::IdealLowPass, cutOff(1));
    compareGains(sampleValues(magnitude), {0.5, 1, 0, 0, 0, 0, 0, 4});
}

void TestFilterGain::previewPoints_data()
{
    QTest::addColumn<FilterKind>("kind");
    QTest::addColumn<FilterParameters>("parameters");
    QTest::addColumn<int>("half");
    QTest::addColumn<QVector<QPointF>>("points");

    QTest::newRow("ideal low-pass falls after w0")
        << FilterKind::IdealLowPass << cutOff(1) << 3
        << QVector<QPointF>{{0, 1}, {1, 1}, {1.5, 1}, {1.5, 0}, {2, 0}, {3, 0}};
    QTest::newRow("ideal low-pass at half falls past the end")
        << FilterKind::IdealLowPass << cutOff(2) << 2
        << QVector<QPointF>{{0, 1}, {1, 1}, {2, 1}, {2.5, 1}, {2.5, 0}};
    QTest::newRow("ideal high-pass rises before w0")
        << FilterKind::IdealHighPass << cutOff(2) << 3
        << QVector<QPointF>{{0, 0}, {1, 0}, {1.5, 0}, {1.5, 1}, {2, 1}, {3, 1}};
    QTest::newRow("ideal high-pass w0=0 rises before the axis")
        << FilterKind::IdealHighPass << cutOff(0) << 1
        << QVector<QPointF>{{-0.5, 0}, {-0.5, 1}, {0, 1}, {1, 1}};
    QTest::newRow("band-pass rises and falls")
        << FilterKind::BandPass << band(1, 2) << 4
        << QVector<QPointF>{{0, 0}, {0.5, 0}, {0.5, 1}, {1, 1}, {2, 1}, {2.5, 1}, {2.5, 0},
                            {3, 0}, {4, 0}};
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

    QCOMPARE(Lore::FilterPreview::points(kind, half, parameters), points);
}

void TestFilterGain::previewOrderPutsNewestFirstAmongEqualKeys()
{
    const QVector<QPointF> added{{2, 0}, {1, 0}, {2, 1}, {0, 5}, {2, 2}};
    QCOMPARE(Lore::FilterPreview::orderedNewestFirst(added),
             (QVector<QPointF>{{0, 5}, {1, 0}, {2, 2}, {2, 1}, {2, 0}}));
}

QTEST_APPLESS_MAIN(TestFilterGain)

#include "tst_filtergain.moc"
