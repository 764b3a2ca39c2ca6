/*
 * Checks the pair of steps that take a sampled signal apart into a magnitude and a phase signal
 * and put it together again, along with the mapping from coefficient index to signed frequency.
 * Analysis reads a signal and overwrites two target signals keyed 0, 1, 2 and so on; synthesis
 * reads those two and overwrites an output signal, placed at x keys the caller passes because the
 * spectrum does not hold them. The expected numbers fix a scaling of 1/sqrt(N) in both directions.
 * Many targets are filled with unrelated data first, so that anything left over from an earlier
 * step shows up.
 */
#include "sampledsignal.h"
#include "spectrum.h"

#include "fuzzycompare.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using Lore::Signal;

namespace {

constexpr double tolerance = 1e-12;
// Computed at run time, since std::acos is not constexpr in the standard; hence const where the
// tolerance is constexpr.
const double pi = std::acos(-1.0);

// Returns 0, 1, ..., count - 1 as doubles, and an empty vector for a count of 0. These are the
// keys an analysed spectrum gets, and also the ones synthesis falls back to.
QVector<double> indices(int count)
{
    QVector<double> keys;
    for (int k = 0; k < count; ++k)
        keys.append(k);
    return keys;
}

// Places sample n at x = n, for tests in which the x values do not matter.
Signal indexedSignal(const QVector<double> &ys)
{
    return Signal(indices(ys.size()), ys);
}

// The parameter hides the constant of the same name, so each call picks its own limit: samples
// that went through analysis and synthesis are given 1e-9, directly computed values 1e-12.
void compareNear(const QVector<double> &actual, const QVector<double> &expected,
                 double tolerance)
{
    // On a size mismatch this returns from the helper, so the loop never indexes past the shorter
    // vector. It returns from the helper only: the calling test runs on, already recorded as
    // failed.
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        LORE_COMPARE_NEAR(actual[i], expected[i], tolerance);
}

} // namespace

// Qt Test calls the private slots as test functions, and a slot ending in _data fills the table
// for the slot it is named after, which then runs once per row. The class has no data members, so
// no test depends on one that ran before it.
class TestSpectrum : public QObject
{
    Q_OBJECT

private slots:
    void analyseKnownSpectra_data();
    void analyseKnownSpectra();
    void analyseSetsIndexKeysAndExtremes();
    void analyseMakesPhaseAntisymmetric();
    void analyseOfEmptySignalCopiesIt();
    void synthesiseRestoresAnalysedSignal_data();
    void synthesiseRestoresAnalysedSignal();
    void synthesisePlacesSamplesAtIndicesWhenKeysDoNotFit_data();
    void synthesisePlacesSamplesAtIndicesWhenKeysDoNotFit();
    void synthesisedCopiesLieWhereTheInputsDo_data();
    void synthesisedCopiesLieWhereTheInputsDo();
    void synthesiseOfAsymmetricSpectrumKeepsRealPart();
    void synthesiseOfRealSpectrumMatchesTheFullSum_data();
    void synthesiseOfRealSpectrumMatchesTheFullSum();
    void repeatedStepsIntoFilledSignalsMatchFreshOnes();
    void stepsLeaveEarlierCopiesAlone();
    void synthesiseOfEmptySpectrum();
    void signedFrequencies_data();
    void signedFrequencies();
};

void TestSpectrum::analyseKnownSpectra_data()
{
    QTest::addColumn<QVector<double>>("input");
    QTest::addColumn<QVector<double>>("magnitude");
    QTest::addColumn<QVector<double>>("phase");

    // With N = 4, X[1] = (1 * (-i) + (-1) * i) / 2 = -i, which has magnitude 1 and phase -pi/2.
    // X[3] is its conjugate, so it has the same magnitude and the opposite phase.
    QTest::newRow("sine N=4") << QVector<double>{0, 1, 0, -1} << QVector<double>{0, 1, 0, 1}
                              << QVector<double>{0, -pi / 2, 0, pi / 2};
    // Only the DC coefficient is left: 4 * 2 / sqrt(4) = 4.
    QTest::newRow("constant") << QVector<double>{2, 2, 2, 2} << QVector<double>{4, 0, 0, 0}
                              << QVector<double>{0, 0, 0, 0};
    // The single 1 contributes 1 / sqrt(4) = 0.5 to each coefficient, without any rotation.
    QTest::newRow("impulse") << QVector<double>{1, 0, 0, 0}
                             << QVector<double>{0.5, 0.5, 0.5, 0.5} << QVector<double>{0, 0, 0, 0};
    // atan2 gives +pi for the negative DC coefficient; the antisymmetry step negates it.
    QTest::newRow("negative DC") << QVector<double>{-1, -1} << QVector<double>{std::sqrt(2.0), 0}
                                 << QVector<double>{-pi, 0};
    // X[0] = (1 + 2 + 3) / sqrt(3). X[1] = (-1.5 + 0.866i) / sqrt(3) = -0.866 + 0.5i, so its
    // magnitude is 1 and its phase 5 pi/6; X[2] mirrors it.
    QTest::newRow("ramp N=3") << QVector<double>{1, 2, 3}
                              << QVector<double>{6 / std::sqrt(3.0), 1, 1}
                              << QVector<double>{0, 5 * pi / 6, -5 * pi / 6};
    QTest::newRow("one sample") << QVector<double>{3} << QVector<double>{3} << QVector<double>{0};
    // A coefficient of magnitude 4e-6 (below 0.00001) with phase pi is cleared to 0
    // in both magnitude and phase.
    const double e = 2e-6;
    // The alternating part adds up to -4e, so X[2] = -4e / sqrt(4) = -2e = -4e-6, while X[0] stays
    // 4 / 2 = 2.
    QTest::newRow("tiny magnitude cleared") << QVector<double>{1 - e, 1 + e, 1 - e, 1 + e}
                                            << QVector<double>{2, 0, 0, 0}
                                            << QVector<double>{0, 0, 0, 0};
    // X[1] = (1 + 4e-6 i)/2: its phase of about 4e-6 is cleared, its magnitude kept.
    const double d = 4e-6;
    // hypot(1, d) / 2 lies about 4e-12 above 0.5, which is more than the tolerance, so the value
    // is written out instead of being rounded to 0.5.
    QTest::newRow("tiny phase cleared") << QVector<double>{1, -d, 0, 0}
                                        << QVector<double>{(1 - d) / 2, std::hypot(1.0, d) / 2,
                                                           (1 + d) / 2, std::hypot(1.0, d) / 2}
                                        << QVector<double>{0, 0, 0, 0};
}

void TestSpectrum::analyseKnownSpectra()
{
    QFETCH(QVector<double>, input);
    QFETCH(QVector<double>, magnitude);
    QFETCH(QVector<double>, phase);

    Signal magnitudeSignal;
    Signal phaseSignal;
    Lore::analyse(indexedSignal(input), magnitudeSignal, phaseSignal);

    compareNear(magnitudeSignal.samples.values().toVector(), magnitude, tolerance);
    compareNear(phaseSignal.samples.values().toVector(), phase, tolerance);
}

void TestSpectrum::analyseSetsIndexKeysAndExtremes()
{
    // x values and spacing of the input play no part.
    Signal input({0.5, 1.0, 1.5, 2.0}, {0, 1, 0, -1});
    // The periodic copy must not reach the transform: four samples go in, and the results below
    // must have four coefficients, not eight.
    input.extendRight();
    // The targets start with a stray sample at 7 and a period count of 3, both of which the
    // analysis has to replace.
    Signal magnitude({7}, {7});
    Signal phase;
    phase.leftPeriods = 3;
    Lore::analyse(input, magnitude, phase);

    // Each result keeps its positions twice, in samples and in keys, and both must be the plain
    // indices. The spacing is 1 although the input's samples are 0.5 apart.
    for (const Signal *result : {&magnitude, &phase}) {
        QCOMPARE(result->samples.keys(), (QList<double>{0, 1, 2, 3}));
        QCOMPARE(result->keys, indices(4));
        QCOMPARE(result->spacing, 1.0);
        QCOMPARE(result->leftPeriods, 0);
        QCOMPARE(result->rightPeriods, 0);
    }
    // QCOMPARE compares doubles relative to their size, so only an exact zero matches 0.0 here.
    // The other extremes are rounded values and need an absolute margin.
    QCOMPARE(magnitude.minValue, 0.0);
    LORE_COMPARE_NEAR(magnitude.maxValue, 1.0, tolerance);
    LORE_COMPARE_NEAR(phase.minValue, -pi / 2, tolerance);
    LORE_COMPARE_NEAR(phase.maxValue, pi / 2, tolerance);
}

// An odd length has no coefficient at N/2, so each index from 1 on has a partner other than
// itself: 1 pairs with 14, and 7 with 8.
void TestSpectrum::analyseMakesPhaseAntisymmetric()
{
    QVector<double> ys;
    // The growing argument and the slope leave the samples without symmetry, so the phases are not
    // just 0 or pi.
    for (int n = 0; n < 15; ++n)
        ys.append(std::sin(0.7 * n * n) + 0.3 * n);
    Signal magnitude;
    Signal phase;
    Lore::analyse(indexedSignal(ys), magnitude, phase);

    const QVector<double> phases = phase.samples.values().toVector();
    QCOMPARE(phases.size(), 15);
    for (int k = 1; k < 15; ++k)
        QCOMPARE(phases[15 - k], -phases[k]); // exactly, not up to rounding
}

// With nothing to transform, the targets take over the spacing and extremes of the empty input,
// and the samples they held before are gone.
void TestSpectrum::analyseOfEmptySignalCopiesIt()
{
    Signal empty;
    empty.spacing = 0.5;
    empty.minValue = -2;
    empty.maxValue = 3;
    Signal magnitude({1, 2}, {3, 4});
    Signal phase({1, 2}, {3, 4});
    Lore::analyse(empty, magnitude, phase);

    for (const Signal *result : {&magnitude, &phase}) {
        QVERIFY(result->samples.isEmpty());
        QVERIFY(result->keys.isEmpty());
        QCOMPARE(result->spacing, 0.5);
        QCOMPARE(result->minValue, -2.0);
        QCOMPARE(result->maxValue, 3.0);
    }
}

void TestSpectrum::synthesiseRestoresAnalysedSignal_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<double>("spacing");

    // A single sample has no neighbour to measure a gap to, and the spacing is then expected to be
    // 1.
    QTest::newRow("one sample") << QVector<double>{2} << QVector<double>{-3} << 1.0;
    QTest::newRow("half spacing") << QVector<double>{0, 0.5, 1, 1.5} << QVector<double>{1, 4, -2, 0}
                                  << 0.5;
    QTest::newRow("prime length") << QVector<double>{10, 11, 12, 13, 14, 15, 16}
                                  << QVector<double>{0.5, 1, 3, -1, 2, 2, 0.25} << 1.0;
    QTest::newRow("16 samples") << indices(16)
                                << QVector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1}
                                << 1.0;
    QTest::newRow("spacing 3, negative x") << QVector<double>{-6, -3, 0, 3, 6}
                                           << QVector<double>{1, 0, -1, 0, 2} << 3.0;
}

void TestSpectrum::synthesiseRestoresAnalysedSignal()
{
    QFETCH(QVector<double>, xs);
    QFETCH(QVector<double>, ys);
    QFETCH(double, spacing);

    const Signal input(xs, ys);
    Signal magnitude;
    Signal phase;
    Lore::analyse(input, magnitude, phase);
    // The output begins with another number of samples, at other keys and with a left copy, so the
    // checks below also prove that synthesis replaces the old content completely.
    Signal output({5, 6, 7}, {1, 1, 1});
    output.extendLeft();
    // The spectrum is keyed by index and has lost the x positions, so they are handed over
    // separately.
    Lore::synthesise(magnitude, phase, output, input.keys);

    QCOMPARE(output.samples.keys().toVector(), xs);
    compareNear(output.samples.values().toVector(), ys, 1e-9);
    QCOMPARE(output.keys, xs);
    QCOMPARE(output.leftPeriods, 0);
    QCOMPARE(output.spacing, spacing);
    // The extremes must describe the restored samples; minmax_element returns the smallest first
    // and the largest second.
    const auto extremes = std::minmax_element(ys.cbegin(), ys.cend());
    LORE_COMPARE_NEAR(output.minValue, *extremes.first, 1e-9);
    LORE_COMPARE_NEAR(output.maxValue, *extremes.second, 1e-9);
}

// The spectrum has four coefficients, so no keys, three keys and five keys all fail to match it.
void TestSpectrum::synthesisePlacesSamplesAtIndicesWhenKeysDoNotFit_data()
{
    QTest::addColumn<QVector<double>>("xKeys");
    QTest::newRow("no keys") << QVector<double>{};
    QTest::newRow("too few keys") << QVector<double>{4, 5, 6};
    QTest::newRow("too many keys") << QVector<double>{4, 5, 6, 7, 8};
}

// The x keys are used only if there is one for each sample. Otherwise none of them is taken, not
// even the first few: the four samples go to 0, 1, 2, 3 and not to 4, 5, 6, 7, with their values
// unchanged.
void TestSpectrum::synthesisePlacesSamplesAtIndicesWhenKeysDoNotFit()
{
    QFETCH(QVector<double>, xKeys);

    Signal magnitude;
    Signal phase;
    Lore::analyse(Signal({4, 5, 6, 7}, {1, 2, 3, 4}), magnitude, phase);
    Signal output;
    Lore::synthesise(magnitude, phase, output, xKeys);

    QCOMPARE(output.samples.keys().toVector(), indices(4));
    compareNear(output.samples.values().toVector(), {1, 2, 3, 4}, 1e-9);
}

void TestSpectrum::synthesisedCopiesLieWhereTheInputsDo_data()
{
    QTest::addColumn<QVector<double>>("xs");

    QVector<double> halves;
    for (int i = 0; i < 8; ++i)
        halves.append(0.5 * i);
    QTest::newRow("x = 0, 0.5, ..., 3.5") << halves;
    QTest::newRow("x = 0 ... 7") << indices(8);
    QTest::newRow("x = 10, 12.5, 15") << QVector<double>{10, 12.5, 15};
    QTest::newRow("one sample") << QVector<double>{4};
}

// The spectrum has spacing 1 whatever the input's spacing was, so the output's spacing has to
// follow from the x keys: 0.5 in the first row, 2.5 in the third.
void TestSpectrum::synthesisedCopiesLieWhereTheInputsDo()
{
    QFETCH(QVector<double>, xs);

    // The filtered signal of an untouched spectrum is the input: its
    // periodic copies must lie on the input's copies, to either side.
    Signal input(xs, QVector<double>(xs.size(), 1.0));
    Signal magnitude;
    Signal phase;
    Lore::analyse(input, magnitude, phase);
    Signal output;
    Lore::synthesise(magnitude, phase, output, input.keys);
    QCOMPARE(magnitude.spacing, 1.0);

    // Both signals are extended in the same way, two copies to the right and one to the left, so
    // their keys can be compared one by one afterwards.
    for (Signal *signal : {&input, &output}) {
        signal->extendRight();
        signal->extendRight();
        signal->extendLeft();
    }
    compareNear(output.keys, input.keys, 1e-12);
    // One sample has no second x to subtract, and reading xs[1] would be out of range.
    if (xs.size() > 1)
        QCOMPARE(output.spacing, xs[1] - xs[0]);
}

void TestSpectrum::synthesiseOfAsymmetricSpectrumKeepsRealPart()
{
    // One magnitude changed without its mirror: the result is the real part of
    // the inverse, i.e. half the change appears as a cosine at frequency 3.
    const int count = 16;
    Signal magnitude(indices(count), QVector<double>(count, 0.0));
    Signal phase(indices(count), QVector<double>(count, 0.0));
    // The mirror of index 3 is 16 - 3 = 13, and it stays 0, which makes the spectrum one that no
    // real signal has.
    magnitude.setValueAt(3, 2.0);
    Signal output;
    Lore::synthesise(magnitude, phase, output, {});

    QVector<double> expected;
    // The lone coefficient contributes 2 / sqrt(16) = 0.5 at n = 0. Had index 13 been set to 2 as
    // well, the cosine would have the amplitude 1.
    for (int n = 0; n < count; ++n)
        expected.append(2.0 / std::sqrt(double(count)) * std::cos(2 * pi * 3 * n / count));
    compareNear(output.samples.values().toVector(), expected, tolerance);
}

void TestSpectrum::synthesiseOfRealSpectrumMatchesTheFullSum_data()
{
    QTest::addColumn<int>("count");
    // The lengths include odd and even ones and powers of two, as well as 1, where the only
    // coefficient is its own mirror.
    for (int count : {1, 2, 3, 4, 5, 8, 15, 16, 33, 64})
        QTest::newRow(qPrintable(QString::number(count))) << count;
}

// The spectrum of a real signal, with a negative real coefficient at N/2
// (phase pi) and random ones elsewhere, synthesises bit for bit as the inverse
// transform of all N polar coefficients does: the upper half taken as the
// conjugate of the lower one changes no bit.
void TestSpectrum::synthesiseOfRealSpectrumMatchesTheFullSum()
{
    QFETCH(int, count);
    QVector<double> magnitudes(count);
    QVector<double> phases(count);
    // Each pass writes a coefficient and its conjugate at N - k. The remainder sends k = 0 back to
    // index 0, where count - k would be one past the end.
    for (int k = 0; k <= count / 2; ++k) {
        // The fractional parts of these multiples are spread out but the same on every run.
        // Magnitudes fall into [0.5, 1.5), so none is near zero, and phases into [-pi, pi); for k
        // = 1 the phase is pi * (2 * 0.5698 - 1), about 0.439.
        magnitudes[k] = 0.5 + std::fmod(0.754877666 * (k + 1), 1.0);
        phases[k] = k == 0 ? 0.0 : pi * (2.0 * std::fmod(0.569840291 * k, 1.0) - 1.0);
        magnitudes[(count - k) % count] = magnitudes[k];
        phases[(count - k) % count] = -phases[k];
    }
    // For an even N, index N/2 is its own mirror, so the loop has left an arbitrary phase there. A
    // real signal needs a real coefficient in that place.
    if (count % 2 == 0 && count > 1)
        phases[count / 2] = pi; // a real coefficient -m, its own mirror
    const Signal magnitude(indices(count), magnitudes);
    const Signal phase(indices(count), phases);
    Signal output;
    Lore::synthesise(magnitude, phase, output, indices(count));

    // The reference converts all N coefficients from polar form one by one, the upper half
    // included, and so relies on no symmetry.
    Lore::ComplexSequence coefficients;
    for (int k = 0; k < count; ++k)
        coefficients.append(std::complex<double>(magnitudes[k] * std::cos(phases[k]),
                                                 magnitudes[k] * std::sin(phases[k])));
    const QVector<double> expected = Signal::inverseTransform(coefficients);
    QCOMPARE(output.samples.valueVector(), expected);
}

void TestSpectrum::repeatedStepsIntoFilledSignalsMatchFreshOnes()
{
    // A drag step analyses and synthesises into signals that already hold the
    // same keys, with other values and periodic copies: they must end exactly
    // as freshly made ones.
    const Signal first({0.5, 1.5, 2.5, 3.5, 4.5}, {3, -1, 4, 1, -5});
    // It has the same keys as the first signal but other values, so the second round can find its
    // targets already laid out.
    const Signal second({0.5, 1.5, 2.5, 3.5, 4.5}, {2, 7, -1, 8, 2});
    Signal magnitude;
    Signal phase;
    Signal output;
    Lore::analyse(first, magnitude, phase);
    Lore::synthesise(magnitude, phase, output, first.keys);
    // These copies must vanish in the second round; the period counts are checked for that below.
    magnitude.extendRight();
    output.extendLeft();

    Lore::analyse(second, magnitude, phase);
    Lore::synthesise(magnitude, phase, output, second.keys);

    Signal freshMagnitude;
    Signal freshPhase;
    Signal freshOutput;
    Lore::analyse(second, freshMagnitude, freshPhase);
    Lore::synthesise(freshMagnitude, freshPhase, freshOutput, second.keys);
    // The first of each pair went through both rounds, the second was made fresh from the same
    // input.
    for (const auto &pair : {std::make_pair(&magnitude, &freshMagnitude),
                             std::make_pair(&phase, &freshPhase),
                             std::make_pair(&output, &freshOutput)}) {
        QCOMPARE(pair.first->samples, pair.second->samples);
        QCOMPARE(pair.first->keys, pair.second->keys);
        QCOMPARE(pair.first->values, pair.second->values);
        QCOMPARE(pair.first->minValue, pair.second->minValue);
        QCOMPARE(pair.first->maxValue, pair.second->maxValue);
        QCOMPARE(pair.first->leftPeriods + pair.first->rightPeriods, 0);
    }
    // Reused and fresh results could agree and both be wrong, so the output is also held against
    // the signal it came from.
    compareNear(output.values, second.values, 1e-9);
}

// Results are written over the targets' own storage where they can be: a
// copy taken before (an undo snapshot, say) keeps its values.
void TestSpectrum::stepsLeaveEarlierCopiesAlone()
{
    const Signal first({0, 1, 2, 3, 4, 5}, {3, -1, 4, 1, -5, 9});
    const Signal second({0, 1, 2, 3, 4, 5}, {2, 7, -1, 8, 2, 8});
    Signal magnitude;
    Signal phase;
    Signal output;
    Lore::analyse(first, magnitude, phase);
    Lore::synthesise(magnitude, phase, output, first.samples.keyVector());
    // Qt containers share their storage when copied, so writing in place without detaching would
    // alter these copies too.
    const Signal magnitudeCopy = magnitude;
    const Signal phaseCopy = phase;
    const Signal outputCopy = output;
    const QVector<double> magnitudes = magnitude.samples.valueVector();
    const QVector<double> phases = phase.samples.valueVector();
    const QVector<double> outputs = output.samples.valueVector();
    // Built element by element, these vectors own their storage. The vectors above may share
    // theirs with the signals, and would then change along with them and hide the very error
    // looked for.
    const QVector<double> detachedMagnitudes(magnitudes.cbegin(), magnitudes.cend());
    const QVector<double> detachedPhases(phases.cbegin(), phases.cend());
    const QVector<double> detachedOutputs(outputs.cbegin(), outputs.cend());

    Lore::analyse(second, magnitude, phase);
    Lore::synthesise(magnitude, phase, output, second.samples.keyVector());

    // The second round must really have changed the results, or the unchanged copies below would
    // prove nothing.
    QVERIFY(magnitude.samples.valueVector() != detachedMagnitudes);
    QVERIFY(output.samples.valueVector() != detachedOutputs);
    for (const auto &pair : {std::make_pair(&magnitudeCopy, &detachedMagnitudes),
                             std::make_pair(&phaseCopy, &detachedPhases),
                             std::make_pair(&outputCopy, &detachedOutputs)}) {
        QCOMPARE(pair.first->samples.valueVector(), *pair.second);
        QCOMPARE(pair.first->values, *pair.second);
    }
    // Vectors handed out by a signal earlier have to keep their values just as copies of the whole
    // signal do.
    QCOMPARE(magnitudes, detachedMagnitudes);
    QCOMPARE(phases, detachedPhases);
    QCOMPARE(outputs, detachedOutputs);
}

// Three x keys are passed, yet no samples appear: an empty spectrum gives an empty output, which
// takes its spacing from the magnitude signal.
void TestSpectrum::synthesiseOfEmptySpectrum()
{
    Signal magnitude;
    magnitude.spacing = 0.5;
    Signal output({1, 2, 3}, {4, 5, 6});
    Lore::synthesise(magnitude, Signal(), output, {1, 2, 3});

    QVERIFY(output.samples.isEmpty());
    QVERIFY(output.keys.isEmpty());
    QCOMPARE(output.spacing, 0.5);
}

// Indices up to N/2 stand for themselves and higher ones for index - N. With 16 samples 8 stays 8
// and 9 becomes -7; with 15 samples 7 stays 7 and 8 becomes -7. With 2 samples index 1 is exactly
// N/2 and stays positive.
void TestSpectrum::signedFrequencies_data()
{
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<QVector<int>>("expected");
    QTest::newRow("16 samples") << 16
        << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, -7, -6, -5, -4, -3, -2, -1};
    QTest::newRow("15 samples") << 15
        << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, -7, -6, -5, -4, -3, -2, -1};
    QTest::newRow("1 sample") << 1 << QVector<int>{0};
    QTest::newRow("2 samples") << 2 << QVector<int>{0, 1};
}

void TestSpectrum::signedFrequencies()
{
    QFETCH(int, sampleCount);
    QFETCH(QVector<int>, expected);
    QVector<int> actual;
    for (int index = 0; index < sampleCount; ++index)
        actual << Lore::signedFrequency(index, sampleCount);
    QCOMPARE(actual, expected);
}

// No GUI application is created, so the test needs no display. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSpectrum)
#include "tst_spectrum.moc"
