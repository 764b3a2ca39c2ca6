/*
 * Checks the shipped signal files and their pictures. Each signal file is loaded through
 * Signal::load and must have the right number of samples at x = 0, 1, 2 and so on. Signals with a
 * simple formula are compared sample by sample; the Gaussian and the sinc are instead recognised
 * by their symmetry and by the shape of their unitary spectrum. The pictures are checked on their
 * own for size and for drawn sample points.
 */
#include "sampledsignal.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

using Lore::Signal;

namespace {

constexpr double pi = 3.14159265358979323846;
// Files hold six significant digits.
constexpr double fileTolerance = 1e-5;

// Has no slash at its end, so the file names in the test rows begin with one.
const QString signalsDir = QStringLiteral(LORE_SIGNALS_DIR);

using Expected = std::function<double(int x, int n)>;

// Magnitudes of the unitary transform at frequencies 0 ... n/2.
QVector<double> magnitudes(const Signal &signal)
{
    // values() lists the samples by ascending key, that is in order of x, as the transform needs
    // them. For real samples the upper half of the spectrum mirrors the lower, so 16 samples need
    // only the nine magnitudes at k = 0 to 8.
    const auto spectrum = Signal::forwardTransform(signal.samples.values().toVector());
    QVector<double> result;
    for (int k = 0; k <= spectrum.size() / 2; ++k)
        result << std::abs(spectrum.at(k));
    return result;
}

// Centred on n/2: the peak sits there and the signal is symmetric about it
// in the periodic sense.
void verifyCentred(const QVector<double> &ys)
{
    // Needs a signal with samples, which the callers check first. For n = 16 the peak must be at
    // 8, and the pairs 7 and 9 up to 1 and 15 must agree; sample 0 is its own mirror image and has
    // no partner. A failed check marks the test as failed but leaves only this helper, so the
    // caller carries on.
    const int n = ys.size();
    QCOMPARE(int(std::max_element(ys.begin(), ys.end()) - ys.begin()), n / 2);
    for (int d = 1; d < n / 2; ++d)
        QVERIFY2(std::abs(ys.at(n / 2 + d) - ys.at(n / 2 - d)) < fileTolerance,
                 qPrintable(QString("asymmetric at offset %1").arg(d)));
}

} // namespace

// Lets the function type be stored in a test column and read back by QFETCH. The macro has to
// stand outside any namespace and before the first use of the column.
Q_DECLARE_METATYPE(Expected)

class TestPredefinedSignalFiles : public QObject
{
    Q_OBJECT

private slots:
    void filesLoadWithTheirSamples_data();
    void filesLoadWithTheirSamples();
    void gaussianStaysGaussian_data();
    void gaussianStaysGaussian();
    void sincBecomesBox_data();
    void sincBecomesBox();
    void picturesLoad_data();
    void picturesLoad();

private:
    // Not a slot, so Qt Test does not run it as a test.
    Signal loaded(const QString &fileName);
};

Signal TestPredefinedSignalFiles::loaded(const QString &fileName)
{
    // On failure the file and line are printed as a warning and a default Signal is returned. The
    // tests notice this by its sample count, so each must check that before it reads a sample.
    Signal signal;
    int failedLine = -1;
    const bool ok = signal.load((signalsDir + fileName).toUtf8(), &failedLine);
    if (!ok)
        qWarning("%s failed at line %d", qPrintable(fileName), failedLine);
    return ok ? signal : Signal();
}

void TestPredefinedSignalFiles::filesLoadWithTheirSamples_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<Expected>("expected"); // null: checked by its own test

    const Expected sinus = [](int x, int n) { return std::sin(2 * pi * x / n); };
    const Expected cosinus = [](int x, int n) { return std::cos(2 * pi * x / n); };
    // The impulse sits one sample before the middle, at 7 of 16 and 15 of 32, as the file names
    // say. The step below rises at n/2, so for 16 samples x = 8 is the first 1, and the ramp
    // divides by n - 1 so that its last sample reaches exactly 1.
    const Expected impulse = [](int x, int n) { return x == n / 2 - 1 ? 1.0 : 0.0; };
    const Expected step = [](int x, int n) { return x < n / 2 ? 0.0 : 1.0; };
    const Expected ramp = [](int x, int n) { return double(x) / (n - 1); };
    const Expected constant = [](int, int) { return 1.0; };

    for (int n : {16, 32}) {
        const QString count = QString::number(n);
        QTest::addRow("sinus %d", n) << "/sinus_" + count + ".lore" << n << sinus;
        QTest::addRow("cosinus %d", n) << "/cosinus_" + count + ".lore" << n << cosinus;
        QTest::addRow("gaussian %d", n) << "/gaussian_" + count + ".lore" << n << Expected();
        QTest::addRow("step %d", n) << "/step_" + count + ".lore" << n << step;
        QTest::addRow("ramp %d", n) << "/ramp_" + count + ".lore" << n << ramp;
        QTest::addRow("constant %d", n) << "/constant_1_" + count + ".lore" << n << constant;
        QTest::addRow("sinc %d", n) << "/sinc_" + count + ".lore" << n << Expected();
    }
    // These rows stand outside the loop because the file name also holds the impulse's position,
    // which changes with the count.
    QTest::newRow("impulse 16") << "/impulse_7_16.lore" << 16 << impulse;
    QTest::newRow("impulse 32") << "/impulse_15_32.lore" << 32 << impulse;
}

void TestPredefinedSignalFiles::filesLoadWithTheirSamples()
{
    QFETCH(QString, fileName);
    QFETCH(int, sampleCount);
    QFETCH(Expected, expected);

    const Signal signal = loaded(fileName);
    // The count comes first: after a failed load the test stops here, before firstKey() and
    // lastKey(), which need a map that is not empty.
    QCOMPARE(signal.samples.size(), sampleCount);
    QCOMPARE(signal.spacing, 1.0);
    QCOMPARE(signal.samples.firstKey(), 0.0);
    QCOMPARE(signal.samples.lastKey(), double(sampleCount - 1));
    if (!expected)
        return;
    for (auto it = signal.samples.cbegin(); it != signal.samples.cend(); ++it) {
        // The keys are doubles, while the formulas take whole positions, so 7.0 becomes 7.
        const double want = expected(int(it.key()), sampleCount);
        QVERIFY2(std::abs(it.value() - want) < fileTolerance,
                 qPrintable(QString("x = %1: %2, expected %3").arg(it.key()).arg(it.value()).arg(want)));
    }
}

void TestPredefinedSignalFiles::gaussianStaysGaussian_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("16") << "/gaussian_16.lore";
    QTest::newRow("32") << "/gaussian_32.lore";
}

// A Gaussian's spectrum is a Gaussian: ln |X(f)| falls with f squared.
void TestPredefinedSignalFiles::gaussianStaysGaussian()
{
    QFETCH(QString, fileName);
    const Signal signal = loaded(fileName);
    QVERIFY(!signal.samples.isEmpty());
    verifyCentred(signal.samples.values().toVector());
    QVERIFY(std::abs(signal.samples.first()) < 1e-3); // decayed at the edges

    const QVector<double> spectrum = magnitudes(signal);
    // If ln(|X(f)| / |X(0)|) = c · f², then f = 1 gives c itself. Dividing the logarithm by 4 at f
    // = 2 and by 9 at f = 3 must give the same c to within one percent. The check that c is
    // negative also keeps the later division by it away from zero.
    const double curvature = std::log(spectrum.at(1) / spectrum.at(0));
    QVERIFY(curvature < 0);
    for (int f = 2; f <= 3; ++f) {
        const double ratio = std::log(spectrum.at(f) / spectrum.at(0)) / (f * f);
        QVERIFY2(std::abs(ratio / curvature - 1) < 0.01,
                 qPrintable(QString("f = %1: %2 against %3").arg(f).arg(ratio).arg(curvature)));
    }
}

void TestPredefinedSignalFiles::sincBecomesBox_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("16") << "/sinc_16.lore";
    QTest::newRow("32") << "/sinc_32.lore";
}

// A sinc's spectrum is a box: equal magnitudes from frequency 0 up to a
// cut-off, nothing above it.
void TestPredefinedSignalFiles::sincBecomesBox()
{
    QFETCH(QString, fileName);
    const Signal signal = loaded(fileName);
    QVERIFY(!signal.samples.isEmpty());
    verifyCentred(signal.samples.values().toVector());
    QVERIFY(std::any_of(signal.samples.cbegin(), signal.samples.cend(),
                        [](double y) { return y < -0.1; })); // it has side lobes

    const QVector<double> spectrum = magnitudes(signal);
    // The cut-off is the last frequency, counted up from 0 without a gap, whose magnitude is above
    // half of that at 0. For 16 samples there are nine magnitudes, so it must lie between 2 and 6,
    // which leaves both a real box and at least two frequencies above it. The loop below then
    // holds each magnitude to the full height or to zero.
    const double top = spectrum.at(0);
    int cutOff = 0;
    while (cutOff + 1 < spectrum.size() && spectrum.at(cutOff + 1) > top / 2)
        ++cutOff;
    QVERIFY2(cutOff >= 2 && cutOff < spectrum.size() - 2, qPrintable(QString::number(cutOff)));
    for (int f = 0; f < spectrum.size(); ++f) {
        const double want = f <= cutOff ? top : 0.0;
        QVERIFY2(std::abs(spectrum.at(f) - want) < 1e-4 * top,
                 qPrintable(QString("f = %1: %2, expected %3").arg(f).arg(spectrum.at(f)).arg(want)));
    }
}

void TestPredefinedSignalFiles::picturesLoad_data()
{
    // Each signal has three pictures: one without a count, one for 16 samples and one for 32.
    QTest::addColumn<QString>("pictureName");
    for (const char *name :
         {"sinus", "sinus_16", "sinus_32", "cosinus", "cosinus_16", "cosinus_32", "gaussian",
          "gaussian_16", "gaussian_32", "impulse", "impulse_7_16", "impulse_15_32", "step",
          "step_16", "step_32", "ramp", "ramp_16", "ramp_32", "constant", "constant_1_16",
          "constant_1_32", "sinc", "sinc_16", "sinc_32"})
        QTest::newRow(name) << QString("/%1.png").arg(name);
}

void TestPredefinedSignalFiles::picturesLoad()
{
    QFETCH(QString, pictureName);
    const QImage picture(signalsDir + pictureName);
    QVERIFY2(!picture.isNull(), qPrintable(signalsDir + pictureName));
    QCOMPARE(picture.size(), QSize(200, 150));
    // A graph, not a blank: blue sample points are drawn on it.
    int bluePixels = 0;
    // Only pure, opaque blue counts, so blended shades at the edge of a point do not. More than 50
    // of the 30000 pixels must have it.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            bluePixels += picture.pixelColor(x, y) == QColor(Qt::blue);
    QVERIFY2(bluePixels > 50, qPrintable(QString::number(bluePixels)));
}

QTEST_MAIN(TestPredefinedSignalFiles)
#include "tst_predefinedsignalfiles.moc"
