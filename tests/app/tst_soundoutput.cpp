#include "dialoganswer.h"
#include "filedialoganswer.h"
#include "harmonicfit.h"
#include "mainwindow.h"
#include "sampledsignal.h"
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

private:
    void openWindow(const QVector<double> &ys, double fundamental);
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

QTEST_MAIN(TestSoundOutput)
#include "tst_soundoutput.moc"
