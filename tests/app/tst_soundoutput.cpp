#include "dialoganswer.h"
#include "filedialoganswer.h"
#include "harmonicfit.h"
#include "mainwindow.h"
#include "sampledsignal.h"
#include "signalpipeline.h"
#include "windowsettings.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>

// The Sound menu of the real window on a real sound server: soundserver.sh
// starts a private PulseAudio daemon with a null sink, "speaker", and this
// test records the sink's monitor while the window plays. What it heard is
// judged by its frequency, harmonics, level and steps.

using namespace Lore;

namespace {

constexpr int rate = 44100;         // frames per second of the output and the recording
constexpr double fullScale = 32767; // of a 16-bit sample
constexpr int harmonicsFitted = 8;  // a 16-sample period has 8
constexpr int steadyMargin = rate / 20; // frames left out at each end of a tone: its fades
constexpr double absentRatio = 1e-9;    // a harmonic this far below the fundamental is none

QVector<double> rampWave()
{
    QVector<double> ys;
    for (int i = 0; i < 16; ++i)
        ys.append(i);
    return ys;
}

QVector<double> squareWave()
{
    QVector<double> ys;
    for (int i = 0; i < 16; ++i)
        ys.append(i < 8 ? 1.0 : -1.0);
    return ys;
}

// The amplitude of each harmonic 1 ... N/2 of a period, relative to the
// fundamental, by the defining sums; the harmonic at N/2 has no mirrored
// partner and so half the weight.
QVector<double> harmonicRatios(const QVector<double> &period)
{
    const int count = period.size();
    QVector<double> amplitudes;
    for (int k = 1; 2 * k <= count; ++k) {
        std::complex<double> sum;
        for (int n = 0; n < count; ++n)
            sum += period[n] * std::polar(1.0, -2.0 * M_PI * ((k * n) % count) / count);
        amplitudes.append((2 * k == count ? 1.0 : 2.0) * std::abs(sum));
    }
    QVector<double> ratios;
    for (double amplitude : amplitudes)
        ratios.append(amplitude / amplitudes.first());
    return ratios;
}

// The sink's monitor as parec records it: 16-bit mono frames at the output's rate.
class MonitorCapture
{
public:
    // Starts recording and waits for its first frames; false with the reason when none come.
    bool start(QString *failure)
    {
        parec.setProgram(QStringLiteral("parec"));
        parec.setArguments({"-d", "speaker.monitor", "--latency-msec=20", "--format=s16le",
                            "--rate=44100", "--channels=1", "--raw"});
        parec.start();
        QElapsedTimer clock;
        clock.start();
        while (frames() < rate / 20 && clock.elapsed() < 5000 && parec.state() != QProcess::NotRunning)
            parec.waitForReadyRead(100);
        if (frames() >= rate / 20)
            return true;
        *failure = QStringLiteral("no sound server to record from: ")
            + QString::fromLocal8Bit(parec.readAllStandardError()) + parec.errorString();
        return false;
    }

    // The frames recorded so far.
    int frames()
    {
        bytes += parec.readAllStandardOutput();
        return static_cast<int>(bytes.size() / 2);
    }

    // Runs the event loop until the last `quietFrames` recorded are silent,
    // for at most `limitMs`: a stopped tone has faded out.
    void waitForSilence(int quietFrames, int limitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < limitMs) {
            QTest::qWait(20);
            const QVector<qint16> recorded = samples();
            if (recorded.size() >= quietFrames
                && std::all_of(recorded.cend() - quietFrames, recorded.cend(),
                               [](qint16 sample) { return sample == 0; }))
                return;
        }
    }

    QVector<qint16> samples()
    {
        QVector<qint16> values(frames());
        for (int i = 0; i < values.size(); ++i)
            values[i] = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
        return values;
    }

    // Ends the recording; the frames recorded.
    QVector<qint16> finish()
    {
        parec.terminate();
        parec.waitForFinished(5000);
        return samples();
    }

    ~MonitorCapture()
    {
        if (parec.state() != QProcess::NotRunning) {
            parec.kill();
            parec.waitForFinished(5000);
        }
    }

private:
    QProcess parec;
    QByteArray bytes;
};

// The frames of a recording where a tone sounds: from its first to its last
// frame that is not silent.
struct ToneSpan
{
    explicit ToneSpan(const QVector<qint16> &recorded)
    {
        const auto sounding = [](qint16 sample) { return sample != 0; };
        first = int(std::find_if(recorded.cbegin(), recorded.cend(), sounding) - recorded.cbegin());
        last = int(recorded.crend() - std::find_if(recorded.crbegin(), recorded.crend(), sounding)) - 1;
    }
    bool found() const { return first <= last; }
    int first = 0;
    int last = -1;
};

// The largest change from one frame to the next in frames from ... to - 1.
int largestStep(const QVector<qint16> &recorded, int from, int to)
{
    int step = 0;
    for (int i = std::max(1, from); i < std::min(to, int(recorded.size())); ++i)
        step = std::max(step, std::abs(recorded[i] - recorded[i - 1]));
    return step;
}

int peakOf(const QVector<qint16> &recorded, int from, int to)
{
    int peak = 0;
    for (int i = std::max(0, from); i < std::min(to, int(recorded.size())); ++i)
        peak = std::max(peak, std::abs(int(recorded[i])));
    return peak;
}

// A steady stretch of tone: where it lies in the recording, and what a fit
// of the fundamental's harmonics finds there.
struct SteadyTone
{
    SteadyTone(const QVector<qint16> &recorded, int from, int to, double fundamental)
        : from(from)
        , to(to)
        , fit(fitHarmonics(recorded.constData() + from, std::max(0, to - from), fundamental, rate,
                           harmonicsFitted))
        , peak(peakOf(recorded, from, to))
        , step(largestStep(recorded, from, to))
    {
    }
    double ratio(int harmonic) const { return fit.amplitude(harmonic) / fit.amplitude(1); }
    QString describe() const
    {
        QStringList ratios;
        for (int k = 2; k <= harmonicsFitted; ++k)
            ratios.append(QString::number(ratio(k), 'f', 4));
        return QStringLiteral("fundamental %1, peak %2 of full scale, largest step %3, "
                              "residual %4 of the rms, harmonics 2 ... 8 / fundamental: %5")
            .arg(fit.amplitude(1) / fullScale, 0, 'f', 4)
            .arg(peak / fullScale, 0, 'f', 4)
            .arg(step)
            .arg(fit.residualRms / fit.rms, 0, 'g', 3)
            .arg(ratios.join(QStringLiteral(" ")));
    }

    int from;
    int to;
    HarmonicFit fit;
    int peak;
    int step;
};

// A recording at `sampleRate` frames per second, x in seconds: each part
// (frequency in Hz, amplitude) a sine of its own for `partSeconds`, one after
// the other; with `together`, all of them at once for the whole time instead.
Signal recordingOf(int sampleRate, double partSeconds, const QVector<QPair<double, double>> &parts,
                   bool together = false)
{
    const int partFrames = static_cast<int>(std::lround(partSeconds * sampleRate));
    const int frames = together ? partFrames : partFrames * int(parts.size());
    QVector<double> xs;
    QVector<double> ys;
    for (int n = 0; n < frames; ++n) {
        double y = 0.0;
        for (int p = 0; p < parts.size(); ++p) {
            if (together || n / partFrames == p)
                y += parts[p].second * std::sin(2.0 * M_PI * parts[p].first * n / sampleRate);
        }
        xs.append(double(n) / sampleRate);
        ys.append(y);
    }
    return Signal(xs, ys);
}

// The amplitude of one frequency in frames from ... to - 1, as a fit of that
// sine alone finds it, with how much of the sound the fit leaves.
HarmonicFit fitSine(const QVector<qint16> &recorded, int from, int to, double frequency)
{
    return fitHarmonics(recorded.constData() + from, std::max(0, to - from), frequency, rate, 1);
}

// Which of two sines a stretch of 20 ms of the recording holds.
enum class Heard { Quiet, First, Second, Unclear };
constexpr int windowFrames = rate / 50;

Heard heardAt(const QVector<qint16> &recorded, int from, double first, double second)
{
    const double a = fitSine(recorded, from, from + windowFrames, first).amplitude(1);
    const double b = fitSine(recorded, from, from + windowFrames, second).amplitude(1);
    if (std::max(a, b) < 0.02 * fullScale)
        return Heard::Quiet;
    if (a > 3 * b)
        return Heard::First;
    return b > 3 * a ? Heard::Second : Heard::Unclear;
}

// The first window from frame `from` on that holds `wanted` for `windows`
// windows in a row; -1 when there is none.
int findHeard(const QVector<qint16> &recorded, int from, Heard wanted, double first,
              double second, int windows)
{
    int run = 0;
    for (int at = std::max(0, from); at + windowFrames <= recorded.size(); at += windowFrames) {
        run = heardAt(recorded, at, first, second) == wanted ? run + 1 : 0;
        if (run == windows)
            return at - (windows - 1) * windowFrames;
    }
    return -1;
}

} // namespace

// Runs a step that verifies, and leaves the test function when it failed.
#define RUN_CHECKED(step)                                                                         \
    do {                                                                                          \
        step;                                                                                     \
        if (QTest::currentTestFailed())                                                           \
            return;                                                                               \
    } while (false)

class TestSoundOutput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void playOriginalSoundsTheSpectrum_data();
    void playOriginalSoundsTheSpectrum();
    void filterWhilePlayingIsHeardAtOnce();
    void stopFadesOut_data();
    void stopFadesOut();
    void playOriginalPlaysARecordingAsItIs_data();
    void playOriginalPlaysARecordingAsItIs();
    void playFilteredPlaysTheLowPassedRecording();
    void stopSilencesARecording();
    void changeWhilePlayingStartsTheRecordingAgain();

private:
    void openWindow(const QVector<double> &ys, double fundamental);
    void openWindowWith(const Signal &recording, int sampleRate);
    void applyLowPass(int cutOff);
    void waitUntilHeard(Heard wanted, double first, double second);
    QAction *action(const char *name) const;
    bool startCapture();
    void play(const char *command);
    QVector<qint16> stopAndFinishCapture();
    void verifyTone(const SteadyTone &tone, const QVector<double> &ratios, const char *what);
    void verifyNoStep(const QVector<qint16> &recorded, int largestToneStep);

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QObject> answers;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<MonitorCapture> capture;
};

void TestSoundOutput::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no sound server: run this test through soundserver.sh");
    folder = std::make_unique<QTemporaryDir>();
    answers = std::make_unique<QObject>();
    capture = std::make_unique<MonitorCapture>();
}

void TestSoundOutput::cleanup()
{
    window.reset();
    capture.reset();
    QVERIFY(!discardFileDialogAnswers(*answers));
    QFile::remove(windowConfigPath());
}

// The window, with its tone at `fundamental` Hz, showing the signal `ys`.
void TestSoundOutput::openWindow(const QVector<double> &ys, double fundamental)
{
    writeFreshWindowSettings(folder->filePath("translation"));
    {
        QSettings config(windowConfigPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("toneFrequency"), QString::number(fundamental));
    }
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVector<double> xs;
    for (int i = 0; i < ys.size(); ++i)
        xs.append(i);
    const QString path = folder->filePath("signal.txt");
    QVERIFY(Signal(xs, ys).save(path.toUtf8()));
    answerFileDialog(answers.get(), path);
    action("actionOpen")->trigger();
    QVERIFY(action("actionPlayOriginal")->isEnabled());
}

QAction *TestSoundOutput::action(const char *name) const
{
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

bool TestSoundOutput::startCapture()
{
    QString failure;
    const bool started = capture->start(&failure);
    if (!started)
        qWarning("%s", qPrintable(failure));
    return started;
}

// Plays through the Sound menu, for half a second.
void TestSoundOutput::play(const char *command)
{
    action(command)->trigger();
    QVERIFY2(action("actionStopSound")->isEnabled(),
             qPrintable(window->statusBar()->currentMessage()));
    QTest::qWait(500);
}

// Sound > Stop; the recording once the tone has faded out.
QVector<qint16> TestSoundOutput::stopAndFinishCapture()
{
    action("actionStopSound")->trigger();
    capture->waitForSilence(rate / 5, 3000);
    return capture->finish();
}

// The fit explains the tone (so its fundamental is the one fitted), and each
// harmonic stands to the fundamental as in the spectrum, within 1 %.
void TestSoundOutput::verifyTone(const SteadyTone &tone, const QVector<double> &ratios,
                                 const char *what)
{
    qInfo("%s: %s", what, qPrintable(tone.describe()));
    QVERIFY2(tone.to - tone.from >= rate / 5,
             qPrintable(QStringLiteral("%1: only %2 steady frames").arg(what).arg(tone.to - tone.from)));
    QVERIFY2(tone.fit.residualRms < 0.01 * tone.fit.rms, qPrintable(tone.describe()));
    for (int k = 2; k <= harmonicsFitted; ++k) {
        const double expected = ratios.value(k - 1);
        const bool matches = expected < absentRatio ? tone.ratio(k) <= 0.01
                                                    : std::abs(tone.ratio(k) / expected - 1.0) <= 0.01;
        QVERIFY2(matches, qPrintable(QStringLiteral("%1, harmonic %2: %3 of the fundamental, expected %4")
                                         .arg(what).arg(k).arg(tone.ratio(k)).arg(expected)));
    }
}

// No change from one frame to the next in the whole recording is larger
// than the tone's own largest (one unit more for rounding): no click at the
// start, on a change or at the end.
void TestSoundOutput::verifyNoStep(const QVector<qint16> &recorded, int largestToneStep)
{
    const int step = largestStep(recorded, 0, recorded.size());
    qInfo("largest step %d, the tone's own %d", step, largestToneStep);
    QVERIFY2(step <= largestToneStep + 1,
             qPrintable(QStringLiteral("a step of %1 against the tone's %2").arg(step).arg(largestToneStep)));
}

void TestSoundOutput::playOriginalSoundsTheSpectrum_data()
{
    QTest::addColumn<QVector<double>>("period");
    QTest::addColumn<double>("fundamental");
    QTest::newRow("ramp at 330 Hz") << rampWave() << 330.0;
    QTest::newRow("square at 220 Hz") << squareWave() << 220.0;
}

// Play original: the fundamental at the set frequency with the spectrum's
// harmonics, the louder tone at half of full scale.
void TestSoundOutput::playOriginalSoundsTheSpectrum()
{
    QFETCH(QVector<double>, period);
    QFETCH(double, fundamental);
    RUN_CHECKED(openWindow(period, fundamental));
    QVERIFY(startCapture());
    RUN_CHECKED(play("actionPlayOriginal"));
    const QVector<qint16> recorded = stopAndFinishCapture();

    const ToneSpan span(recorded);
    QVERIFY2(span.found(), "nothing was heard");
    const SteadyTone tone(recorded, span.first + steadyMargin, span.last - steadyMargin, fundamental);
    RUN_CHECKED(verifyTone(tone, harmonicRatios(period), "original"));
    QVERIFY2(std::abs(tone.peak / fullScale - 0.5) <= 0.005, qPrintable(tone.describe()));
    verifyNoStep(recorded, tone.step);
}

// A low-pass applied while the filtered signal plays is heard within 0.3 s,
// without a click: the harmonics it passes keep their amplitudes, the others
// are gone.
void TestSoundOutput::filterWhilePlayingIsHeardAtOnce()
{
    const double fundamental = 220.0;
    RUN_CHECKED(openWindow(rampWave(), fundamental));
    QVERIFY(startCapture());
    RUN_CHECKED(play("actionPlayFiltered"));
    const int beforeFilter = capture->frames();
    int cutOff = 0;
    answerFilterDialog(answers.get(), 3, &cutOff);
    action("actionFilterIdealLowPass")->trigger();
    const int filtered = capture->frames();
    QCOMPARE(cutOff, 3);
    QVERIFY(action("actionStopSound")->isEnabled());
    QTest::qWait(600);
    const QVector<qint16> recorded = stopAndFinishCapture();

    const ToneSpan span(recorded);
    QVERIFY2(span.found(), "nothing was heard");
    const SteadyTone before(recorded, span.first + steadyMargin, beforeFilter, fundamental);
    const SteadyTone after(recorded, filtered + rate * 3 / 10, span.last - steadyMargin, fundamental);
    const QVector<double> ratios = harmonicRatios(rampWave());
    RUN_CHECKED(verifyTone(before, ratios, "before the low-pass"));
    RUN_CHECKED(verifyTone(after, ratios.mid(0, 3) + QVector<double>(harmonicsFitted - 3, 0.0),
               "from 0.3 s after the low-pass"));
    QVERIFY2(std::abs(after.fit.amplitude(1) / before.fit.amplitude(1) - 1.0) <= 0.01,
             "the fundamental changed its level");
    QVERIFY(after.peak < before.peak);
    verifyNoStep(recorded, std::max(before.step, after.step));
}

void TestSoundOutput::stopFadesOut_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("busyMilliseconds");
    QTest::newRow("original") << QByteArray("actionPlayOriginal") << 0;
    QTest::newRow("filtered") << QByteArray("actionPlayFiltered") << 0;
    QTest::newRow("original, the window busy for 0.3 s") << QByteArray("actionPlayOriginal") << 300;
}

// The tone plays on, without a gap even while the window's thread is held
// up far longer than the output's buffer lasts, until Stop fades it out to
// silence: no step larger than the tone's own, and nothing after it.
void TestSoundOutput::stopFadesOut()
{
    QFETCH(QByteArray, command);
    QFETCH(int, busyMilliseconds);
    const double fundamental = 220.0;
    RUN_CHECKED(openWindow(squareWave(), fundamental));
    QVERIFY(startCapture());
    RUN_CHECKED(play(command.constData()));
    QThread::msleep(static_cast<unsigned long>(busyMilliseconds));
    QTest::qWait(busyMilliseconds);
    const int stopped = capture->frames();
    const QVector<qint16> recorded = stopAndFinishCapture();
    QVERIFY(!action("actionStopSound")->isEnabled());

    const ToneSpan span(recorded);
    QVERIFY2(span.found(), "nothing was heard");
    const SteadyTone tone(recorded, span.first + steadyMargin, stopped, fundamental);
    RUN_CHECKED(verifyTone(tone, harmonicRatios(squareWave()), "before Stop"));
    qInfo("the last %d frames are silent", int(recorded.size()) - 1 - span.last);
    QVERIFY(recorded.size() - 1 - span.last >= rate / 5);
    // The fade: the last quarter of its 10 ms is below a quarter of the tone's peak.
    const int fadeEnd = peakOf(recorded, span.last - rate / 400, span.last + 1);
    QVERIFY2(fadeEnd <= tone.peak / 4, qPrintable(QStringLiteral("%1 of %2").arg(fadeEnd).arg(tone.peak)));
    verifyNoStep(recorded, tone.step);
}

// The window showing `recording`, sampled at `sampleRate`, in the place of a
// signal opened as usual.
void TestSoundOutput::openWindowWith(const Signal &recording, int sampleRate)
{
    RUN_CHECKED(openWindow(squareWave(), 220.0));
    window->findChild<SignalPipeline *>()->setOriginal(recording, sampleRate);
    QVERIFY(action("actionPlayOriginal")->isEnabled());
}

// Filters > Ideal low-pass, cut off at spectrum index `cutOff`.
void TestSoundOutput::applyLowPass(int cutOff)
{
    int chosen = 0;
    answerFilterDialog(answers.get(), cutOff, &chosen);
    action("actionFilterIdealLowPass")->trigger();
    QCOMPARE(chosen, cutOff);
}

// Runs the event loop until the recording's last 0.1 s hold `wanted`.
void TestSoundOutput::waitUntilHeard(Heard wanted, double first, double second)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        QTest::qWait(20);
        const QVector<qint16> recorded = capture->samples();
        if (findHeard(recorded, int(recorded.size()) - rate / 10, wanted, first, second, 5) >= 0)
            return;
    }
    QFAIL("the sound expected was not heard");
}

void TestSoundOutput::playOriginalPlaysARecordingAsItIs_data()
{
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("amplitude");
    QTest::newRow("440 Hz at 8 kHz") << 8000 << 440.0 << 0.5;
    QTest::newRow("1000 Hz at 22.05 kHz") << 22050 << 1000.0 << 0.25;
}

// Play original of a recording: its own frequency and level (not a tone
// made of it), once: the sound ends by itself, and Stop goes off.
void TestSoundOutput::playOriginalPlaysARecordingAsItIs()
{
    QFETCH(int, sampleRate);
    QFETCH(double, frequency);
    QFETCH(double, amplitude);
    RUN_CHECKED(openWindowWith(recordingOf(sampleRate, 1.0, {{frequency, amplitude}}), sampleRate));
    QVERIFY(startCapture());
    RUN_CHECKED(play("actionPlayOriginal"));
    QTRY_VERIFY_WITH_TIMEOUT(!action("actionStopSound")->isEnabled(), 5000);
    capture->waitForSilence(rate / 5, 3000);
    const QVector<qint16> recorded = capture->finish();

    const ToneSpan span(recorded);
    QVERIFY2(span.found(), "nothing was heard");
    QVERIFY(recorded.size() - 1 - span.last >= rate / 5);
    const HarmonicFit fit =
        fitSine(recorded, span.first + steadyMargin, span.last - steadyMargin, frequency);
    qInfo("%g Hz at %.4f of full scale, residual %.4f of the rms", frequency,
          fit.amplitude(1) / fullScale, fit.residualRms / fit.rms);
    QVERIFY(fit.residualRms < 0.01 * fit.rms);
    QVERIFY(std::abs(fit.amplitude(1) / fullScale / amplitude - 1.0) <= 0.01);
}

// Play filtered after an ideal low-pass: the sine below the cut-off at its
// level, the one above it gone.
void TestSoundOutput::playFilteredPlaysTheLowPassedRecording()
{
    const int sampleRate = 8000;
    // 1.5 s: 440 Hz at spectrum index 660, 2000 Hz at 3000.
    RUN_CHECKED(openWindowWith(recordingOf(sampleRate, 1.5, {{440.0, 0.4}, {2000.0, 0.3}}, true),
                               sampleRate));
    RUN_CHECKED(applyLowPass(1500));
    QVERIFY(startCapture());
    RUN_CHECKED(play("actionPlayFiltered"));
    QTRY_VERIFY_WITH_TIMEOUT(!action("actionStopSound")->isEnabled(), 5000);
    const QVector<qint16> recorded = capture->finish();

    const ToneSpan span(recorded);
    QVERIFY2(span.found(), "nothing was heard");
    const int from = span.first + steadyMargin;
    const int to = span.last - steadyMargin;
    const HarmonicFit kept = fitSine(recorded, from, to, 440.0);
    const HarmonicFit removed = fitSine(recorded, from, to, 2000.0);
    qInfo("440 Hz at %.4f, 2000 Hz at %.4f of full scale; residual %.4f of the rms",
          kept.amplitude(1) / fullScale, removed.amplitude(1) / fullScale,
          kept.residualRms / kept.rms);
    QVERIFY(std::abs(kept.amplitude(1) / fullScale / 0.4 - 1.0) <= 0.01);
    QVERIFY(removed.amplitude(1) / fullScale < 0.004);
    QVERIFY(kept.residualRms < 0.01 * kept.rms);
}

// Stop while the first part of a recording plays: its second part is never
// heard, and silence follows.
void TestSoundOutput::stopSilencesARecording()
{
    const int sampleRate = 8000;
    RUN_CHECKED(openWindowWith(recordingOf(sampleRate, 1.0, {{440.0, 0.5}, {1000.0, 0.5}}),
                               sampleRate));
    QVERIFY(startCapture());
    RUN_CHECKED(play("actionPlayOriginal"));
    RUN_CHECKED(waitUntilHeard(Heard::First, 440.0, 1000.0));
    const QVector<qint16> recorded = stopAndFinishCapture();
    QVERIFY(!action("actionStopSound")->isEnabled());

    QVERIFY(findHeard(recorded, 0, Heard::First, 440.0, 1000.0, 5) >= 0);
    QCOMPARE(findHeard(recorded, 0, Heard::Second, 440.0, 1000.0, 1), -1);
    const ToneSpan span(recorded);
    QVERIFY(recorded.size() - 1 - span.last >= rate / 5);
}

// A low-pass applied while the filtered recording plays its second part
// starts it again from its first, now as the filter left it: the first part
// at its level, the second (above the cut-off) gone.
void TestSoundOutput::changeWhilePlayingStartsTheRecordingAgain()
{
    const int sampleRate = 8000;
    // 2 s: 440 Hz at spectrum index 880, 1000 Hz at 2000.
    RUN_CHECKED(openWindowWith(recordingOf(sampleRate, 1.0, {{440.0, 0.5}, {1000.0, 0.5}}),
                               sampleRate));
    QVERIFY(startCapture());
    RUN_CHECKED(play("actionPlayFiltered"));
    RUN_CHECKED(waitUntilHeard(Heard::Second, 440.0, 1000.0));
    const int changed = capture->frames();
    RUN_CHECKED(applyLowPass(1400));
    QTRY_VERIFY_WITH_TIMEOUT(!action("actionStopSound")->isEnabled(), 5000);
    const QVector<qint16> recorded = capture->finish();

    const int again = findHeard(recorded, changed, Heard::First, 440.0, 1000.0, 10);
    QVERIFY2(again >= 0, "the first part was not heard again");
    const int partEnd = findHeard(recorded, again, Heard::Quiet, 440.0, 1000.0, 3);
    QVERIFY2(partEnd > again, "the first part did not end");
    QCOMPARE(findHeard(recorded, again, Heard::Second, 440.0, 1000.0, 1), -1);
    const HarmonicFit first = fitSine(recorded, again + steadyMargin, partEnd - steadyMargin, 440.0);
    qInfo("heard again at %.4f of full scale for %d frames", first.amplitude(1) / fullScale,
          partEnd - again);
    QVERIFY(std::abs(first.amplitude(1) / fullScale / 0.5 - 1.0) <= 0.02);
}

QTEST_MAIN(TestSoundOutput)
#include "tst_soundoutput.moc"
