#include "fuzzycompare.h"
#include "tonegenerator.h"
#include "toneshape.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace Lore;

namespace {

const long double twoPi = 6.283185307179586476925286766559L;

QVector<double> squareWave(int count)
{
    QVector<double> period(count);
    for (int n = 0; n < count; ++n)
        period[n] = n < count / 2 ? 1.0 : -1.0;
    return period;
}

QVector<double> sineWave(int count, double amplitude, double offset)
{
    QVector<double> period(count);
    for (int n = 0; n < count; ++n)
        period[n] = offset + amplitude * std::sin(2.0 * M_PI * n / count);
    return period;
}

// An uneven period: every harmonic present with its own phase.
QVector<double> unevenWave(int count)
{
    QVector<double> period(count);
    for (int n = 0; n < count; ++n)
        period[n] = std::fmod(0.37 * n * n + 0.11 * n, 1.7) - 0.6 + (n == 3 ? 2.0 : 0.0);
    return period;
}

ToneSettings settingsOf(double fundamental, int sampleRate, double level = 0.5)
{
    ToneSettings settings;
    settings.fundamental = fundamental;
    settings.sampleRate = sampleRate;
    settings.level = level;
    return settings;
}

// The Fourier series of the period by its defining sums in long double: the
// coefficients X[k] = sum x[n] exp(-2 pi i k n / N) of the harmonics
// 1 <= k <= N/2 whose frequency k * fundamental is below half the sample
// rate, each weighted (2 or, at N/2, 1) / N.
struct ReferenceSeries
{
    ReferenceSeries(const QVector<double> &period, double fundamental, int sampleRate)
    {
        const int count = period.size();
        for (int k = 1; 2 * k <= count && k * fundamental < 0.5 * sampleRate; ++k) {
            long double re = 0.0L;
            long double im = 0.0L;
            for (int n = 0; n < count; ++n) {
                const long double angle = twoPi * ((static_cast<long long>(k) * n) % count) / count;
                re += period[n] * cosl(angle);
                im -= period[n] * sinl(angle);
            }
            const long double weight = (2 * k == count ? 1.0L : 2.0L) / count;
            terms.append({k, weight * re, weight * im});
        }
    }
    // The sum of Re(c[k] exp(2 pi i k t)) at t = `periods`.
    long double at(long double periods) const
    {
        long double sum = 0.0L;
        for (const Term &term : terms) {
            const long double angle = twoPi * term.k * periods;
            sum += term.re * cosl(angle) - term.im * sinl(angle);
        }
        return sum;
    }
    struct Term
    {
        int k;
        long double re;
        long double im;
    };
    QVector<Term> terms;
};

double peakOf(const ToneShape &shape, int frames)
{
    double peak = 0.0;
    for (int m = 0; m < frames; ++m)
        peak = std::max(peak, std::abs(shape.valueAt(m)));
    return peak;
}

} // namespace

class TestToneShape : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheDirectSumOfHarmonics_data();
    void matchesTheDirectSumOfHarmonics();
    void sinePeriodIsAPureSineAtTheLevel();
    void squareWavePassesThroughItsSamples();
    void harmonicsAtOrAboveNyquistAreLeftOut_data();
    void harmonicsAtOrAboveNyquistAreLeftOut();
    void flatPeriodsAreSilent_data();
    void flatPeriodsAreSilent();
    void longRunsKeepTheirPrecision();
    void aHighHarmonicOfALongPeriod();
    void tonesSideBySideShareOneGain_data();
    void tonesSideBySideShareOneGain();

    void clipIsFadedInAndOut_data();
    void clipIsFadedInAndOut();

    void generatorFadesInAndOut();
    void generatorCrossfadesToANewShape();
};

void TestToneShape::matchesTheDirectSumOfHarmonics_data()
{
    QTest::addColumn<QVector<double>>("period");
    QTest::addColumn<double>("fundamental");
    QTest::addColumn<int>("sampleRate");
    QTest::newRow("uneven 16, 220 Hz") << unevenWave(16) << 220.0 << 44100;
    QTest::newRow("uneven 15, 220 Hz") << unevenWave(15) << 220.0 << 44100;
    QTest::newRow("uneven 32, 1000 Hz, cut") << unevenWave(32) << 1000.0 << 22050;
    QTest::newRow("uneven 501, 110 Hz, cut") << unevenWave(501) << 110.0 << 48000;
    QTest::newRow("square 16, 331 Hz") << squareWave(16) << 331.0 << 44100;
}

// The tone is gain * the series, and its peak is the level.
void TestToneShape::matchesTheDirectSumOfHarmonics()
{
    QFETCH(QVector<double>, period);
    QFETCH(double, fundamental);
    QFETCH(int, sampleRate);
    const double level = 0.4;
    const ToneShape shape(period, settingsOf(fundamental, sampleRate, level));
    QVERIFY(!shape.isSilent());
    QVERIFY(shape.gain() > 0.0);

    const ReferenceSeries reference(period, fundamental, sampleRate);
    for (int m = 0; m < 2000; m += 7) {
        const long double periods = static_cast<long double>(m) * fundamental / sampleRate;
        const double expected = static_cast<double>(shape.gain() * reference.at(periods));
        LORE_COMPARE_NEAR(shape.valueAt(m), expected, 1e-11);
    }
    // The peak over a period, on a grid far finer than the highest harmonic.
    double referencePeak = 0.0;
    const int grid = 8192;
    for (int i = 0; i < grid; ++i) {
        const long double sum = reference.at(static_cast<long double>(i) / grid);
        referencePeak = std::max(referencePeak, std::abs(static_cast<double>(sum)));
    }
    LORE_COMPARE_NEAR(shape.gain() * referencePeak, level, 5e-3);
    QVERIFY2(shape.gain() * referencePeak >= level * (1.0 - 5e-3), "peak below the level");
}

// sin at one cycle per period, on a constant: a pure sine at the level.
void TestToneShape::sinePeriodIsAPureSineAtTheLevel()
{
    const ToneShape shape(sineWave(16, 3.0, 5.0), settingsOf(220.0, 44100, 0.5));
    QCOMPARE(shape.harmonics().size(), 1);
    for (int m = 0; m < 44100; m += 13)
        LORE_COMPARE_NEAR(shape.valueAt(m), 0.5 * std::sin(2.0 * M_PI * 220.0 * m / 44100.0), 1e-12);
}

// 16 samples at 275.625 Hz: 160 frames per period, a sample every 10 frames.
// All eight harmonics are below the Nyquist frequency, so the tone meets
// every sample, has odd harmonics only and overshoots between the samples
// (Gibbs) as a band-limited square wave does.
void TestToneShape::squareWavePassesThroughItsSamples()
{
    const QVector<double> square = squareWave(16);
    const ToneShape shape(square, settingsOf(275.625, 44100, 0.5));
    QCOMPARE(shape.harmonics().size(), 4);
    for (const Harmonic &harmonic : shape.harmonics())
        QVERIFY2(harmonic.number % 2 == 1, qPrintable(QString::number(harmonic.number)));
    for (int period = 0; period < 3; ++period) {
        for (int n = 0; n < 16; ++n)
            LORE_COMPARE_NEAR(shape.valueAt(160 * period + 10 * n), shape.gain() * square[n], 1e-12);
    }
    LORE_COMPARE_NEAR(peakOf(shape, 160), 0.5, 1e-3);
    QVERIFY2(shape.gain() < 0.5 * 0.95, "no overshoot between the samples");
    // The amplitudes of the sampled square: 4 / (N sin(pi k / N)) per unit.
    for (const Harmonic &harmonic : shape.harmonics())
        LORE_COMPARE_NEAR(harmonic.amplitude, 4.0 / (16 * std::sin(M_PI * harmonic.number / 16)), 1e-12);
}

void TestToneShape::harmonicsAtOrAboveNyquistAreLeftOut_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("fundamental");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("highest");
    QTest::newRow("32 at 2000 Hz, 8000/s: the fundamental only") << 32 << 2000.0 << 8000 << 1;
    QTest::newRow("32 at 1000 Hz, 8000/s: below 4") << 32 << 1000.0 << 8000 << 3;
    QTest::newRow("16 at 220 Hz, 44100/s: all eight") << 16 << 220.0 << 44100 << 8;
    QTest::newRow("1024 at 220 Hz, 44100/s: below 100.2") << 1024 << 220.0 << 44100 << 100;
}

void TestToneShape::harmonicsAtOrAboveNyquistAreLeftOut()
{
    QFETCH(int, count);
    QFETCH(double, fundamental);
    QFETCH(int, sampleRate);
    QFETCH(int, highest);
    const ToneShape shape(unevenWave(count), settingsOf(fundamental, sampleRate));
    QVERIFY(!shape.harmonics().isEmpty());
    QCOMPARE(shape.harmonics().last().number, highest);
    for (const Harmonic &harmonic : shape.harmonics())
        QVERIFY(harmonic.number * fundamental < 0.5 * sampleRate);
}

void TestToneShape::flatPeriodsAreSilent_data()
{
    QTest::addColumn<QVector<double>>("period");
    QTest::newRow("empty") << QVector<double>();
    QTest::newRow("one sample") << QVector<double>{0.7};
    QTest::newRow("constant") << QVector<double>(16, 0.1);
    QTest::newRow("zeros") << QVector<double>(16, 0.0);
}

void TestToneShape::flatPeriodsAreSilent()
{
    QFETCH(QVector<double>, period);
    const ToneShape shape(period, ToneSettings());
    QVERIFY(shape.isSilent());
    QCOMPARE(peakOf(shape, 500), 0.0);
    ToneGenerator generator(0.01);
    generator.start(shape);
    QVector<qint16> played(4410);
    QCOMPARE(generator.render(played.data(), played.size()), 4410);
    for (qint16 sample : played)
        QCOMPARE(sample, qint16(0));
}

// Ten hours in, the tone is the same as at its start.
void TestToneShape::longRunsKeepTheirPrecision()
{
    const ToneShape shape(unevenWave(16), settingsOf(275.625, 44100));
    const qint64 tenHours = 160LL * 9922500; // whole periods of 160 frames
    for (int m = 0; m < 400; m += 3)
        LORE_COMPARE_NEAR(shape.valueAt(tenHours + m), shape.valueAt(m), 1e-9);
}

// A period of 2^20 samples holding one cosine at harmonic 300,000, heard at
// 0.05 Hz so that it lies below the Nyquist frequency: the tone is that
// cosine at the level, its peak found on a grid of 9.6 million points.
void TestToneShape::aHighHarmonicOfALongPeriod()
{
    const int count = 1 << 20;
    const qint64 harmonic = 300000;
    const double amplitude = 3.0;
    const double phase = 0.4;
    QVector<double> period(count);
    for (int n = 0; n < count; ++n) {
        // The turns reduced exactly, so the samples carry no rounding of a large angle.
        const double turns = static_cast<double>(harmonic * n % count) / count;
        period[n] = 0.5 + amplitude * std::cos(2.0 * M_PI * turns + phase);
    }
    const double fundamental = 0.05;
    const int sampleRate = 44100;
    const double level = 0.5;
    const ToneShape shape(period, settingsOf(fundamental, sampleRate, level));

    QCOMPARE(shape.harmonics().size(), 1);
    const Harmonic &part = shape.harmonics().first();
    QCOMPARE(part.number, int(harmonic));
    LORE_COMPARE_NEAR(part.amplitude, amplitude, 1e-9);
    LORE_COMPARE_NEAR(part.phase, phase, 1e-9);
    // The grid meets the crest within half a grid step: at most cos(pi / 32) below it.
    const double crest = shape.gain() * amplitude;
    QVERIFY2(crest >= level && crest <= level / std::cos(M_PI / 32),
             qPrintable(QString::number(crest, 'g', 17)));
    for (int m = 0; m < 4000; m += 7) {
        const long double turns = static_cast<long double>(harmonic) * m * fundamental / sampleRate;
        const double expected = shape.gain() * amplitude
            * static_cast<double>(cosl(twoPi * (turns - floorl(turns)) + phase));
        LORE_COMPARE_NEAR(shape.valueAt(m), expected, 1e-9);
    }
}

void TestToneShape::tonesSideBySideShareOneGain_data()
{
    QTest::addColumn<QVector<double>>("first");
    QTest::addColumn<QVector<double>>("second");
    QTest::addColumn<double>("firstPeak");
    QTest::addColumn<double>("secondPeak");
    const QVector<double> loud = sineWave(16, 3.0, 1.0);
    const QVector<double> quiet = sineWave(16, 1.0, 0.0);
    const QVector<double> flat(16, 0.2);
    QTest::newRow("the first louder") << loud << quiet << 0.5 << 0.5 / 3;
    QTest::newRow("the second louder") << quiet << loud << 0.5 / 3 << 0.5;
    QTest::newRow("the first silent") << flat << quiet << 0.0 << 0.5;
    QTest::newRow("the second silent") << quiet << flat << 0.5 << 0.0;
    QTest::newRow("both silent") << flat << flat << 0.0 << 0.0;
}

// The louder tone keeps the level, the quieter one is as much quieter as its
// samples are; a silent one changes nothing.
void TestToneShape::tonesSideBySideShareOneGain()
{
    QFETCH(QVector<double>, first);
    QFETCH(QVector<double>, second);
    QFETCH(double, firstPeak);
    QFETCH(double, secondPeak);
    const ToneSettings settings = settingsOf(220.0, 44100, 0.5);
    const ToneShape firstTone(first, settings);
    const ToneShape secondTone(second, settings);
    const double gain = sharedGain(firstTone, secondTone);
    QCOMPARE(sharedGain(secondTone, firstTone), gain);
    const ToneShape firstHeard = firstTone.withGain(gain);
    const ToneShape secondHeard = secondTone.withGain(gain);
    LORE_COMPARE_NEAR(peakOf(firstHeard, 401), firstPeak, 1e-3);
    LORE_COMPARE_NEAR(peakOf(secondHeard, 401), secondPeak, 1e-3);
    if (!firstTone.isSilent()) {
        for (int m = 0; m < 400; m += 7)
            LORE_COMPARE_NEAR(firstHeard.valueAt(m), gain / firstTone.gain() * firstTone.valueAt(m), 1e-12);
    }
}

void TestToneShape::clipIsFadedInAndOut_data()
{
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("fadeSeconds");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("fadeFrames");
    QTest::newRow("three seconds, 10 ms fades") << 44100 << 3.0 << 0.01 << 132300 << 441;
    QTest::newRow("at 8 kHz") << 8000 << 3.0 << 0.01 << 24000 << 80;
    // Fades longer than half the clip meet in its middle.
    QTest::newRow("fades longer than the clip") << 44100 << 0.01 << 0.02 << 441 << 220;
}

// The clip is the tone, at its level, under a linear fade in and out.
void TestToneShape::clipIsFadedInAndOut()
{
    QFETCH(int, sampleRate);
    QFETCH(double, seconds);
    QFETCH(double, fadeSeconds);
    QFETCH(int, frames);
    QFETCH(int, fadeFrames);
    const ToneShape shape(squareWave(16), settingsOf(220.0, sampleRate, 0.5));
    const QVector<double> clip = toneClip(shape, seconds, fadeSeconds);
    QCOMPARE(clip.size(), frames);
    QCOMPARE(clip.first(), 0.0);
    QCOMPARE(clip.last(), 0.0);
    double peak = 0.0;
    for (int i = 0, last = frames - 1; i <= last; ++i) {
        const int edge = std::min(i, last - i);
        const double envelope = edge < fadeFrames ? double(edge) / fadeFrames : 1.0;
        QVERIFY2(std::abs(clip[i] - envelope * shape.valueAt(i)) <= 1e-12,
                 qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(clip[i])));
        peak = std::max(peak, std::abs(clip[i]));
    }
    // Within the tone's level, so within full scale.
    QVERIFY2(peak <= 0.5005, qPrintable(QString::number(peak)));
}

void TestToneShape::generatorFadesInAndOut()
{
    const ToneShape shape(sineWave(16, 1.0, 0.0), settingsOf(220.0, 44100, 0.5));
    ToneGenerator generator(0.01);
    QVERIFY(generator.isFinished());
    QVector<qint16> out(1000);
    QCOMPARE(generator.render(out.data(), out.size()), 0);

    generator.start(shape);
    QCOMPARE(generator.render(out.data(), out.size()), 1000);
    for (int i = 0; i < 1000; ++i) {
        const double envelope = std::min(1.0, (i + 1) / 441.0);
        QVERIFY2(std::abs(out[i] - envelope * 32767.0 * shape.valueAt(i)) <= 0.5 + 1e-6,
                 qPrintable(QString::number(i)));
    }
    generator.stop();
    QVERIFY(!generator.isFinished());
    // 441 steps down to silence, the last frame silent.
    QCOMPARE(generator.render(out.data(), out.size()), 441);
    QCOMPARE(out[440], qint16(0));
    QVERIFY(generator.isFinished());
    QCOMPARE(generator.render(out.data(), out.size()), 0);
}

// A new shape takes over within the fade time, with no jump on the way.
void TestToneShape::generatorCrossfadesToANewShape()
{
    const ToneShape square(squareWave(16), settingsOf(220.0, 44100, 0.5));
    const ToneShape sine(sineWave(16, 1.0, 0.0), settingsOf(220.0, 44100, 0.5));
    ToneGenerator generator(0.01);
    generator.start(square);
    QVector<qint16> before(1111);
    generator.render(before.data(), before.size());
    generator.setShape(sine);
    QVector<qint16> after(2000);
    QCOMPARE(generator.render(after.data(), after.size()), 2000);
    // The square's largest step from one frame to the next bounds every step.
    int largestStep = 0;
    for (int m = 1; m < 4000; ++m)
        largestStep = std::max(largestStep, std::abs(toPcm16(square.valueAt(m)) - toPcm16(square.valueAt(m - 1))));
    int step = std::abs(after[0] - before.last());
    for (int i = 1; i < after.size(); ++i)
        step = std::max(step, std::abs(after[i] - after[i - 1]));
    QVERIFY2(step <= largestStep, qPrintable(QStringLiteral("%1 > %2").arg(step).arg(largestStep)));
    for (int i = 441; i < after.size(); ++i)
        QCOMPARE(after[i], toPcm16(sine.valueAt(before.size() + i)));
}

QTEST_GUILESS_MAIN(TestToneShape)
#include "tst_toneshape.moc"
