#include "dialoganswer.h"
#include "filedialoganswer.h"
#include "harmonicfit.h"
#include "languagefixture.h"
#include "mainwindow.h"
#include "soundcommands.h"
#include "signalpipeline.h"
#include "toneshape.h"
#include "windowsettings.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QMainWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace Lore;

namespace {

QVector<double> squareWave()
{
    QVector<double> ys;
    for (int i = 0; i < 16; ++i)
        ys.append(i < 8 ? 1.0 : -1.0);
    return ys;
}

QVector<double> rampWave()
{
    QVector<double> ys;
    for (int i = 0; i < 16; ++i)
        ys.append(i);
    return ys;
}

// x counts the samples, or the seconds of a signal sampled at `sampleRate`.
Signal signalOf(const QVector<double> &ys, double sampleRate = 0.0)
{
    QVector<double> xs;
    for (int i = 0; i < ys.size(); ++i)
        xs.append(sampleRate > 0.0 ? i / sampleRate : i);
    return Signal(xs, ys);
}

Signal squareSignal()
{
    return signalOf(squareWave());
}

// Saves `ys` as a signal in `folder` and opens it through File > Open.
bool openSignal(MainWindow &window, const QTemporaryDir &folder, QObject *answers,
                const QVector<double> &ys)
{
    const QString path = folder.filePath("signal.txt");
    if (!signalOf(ys).save(path.toUtf8()))
        return false;
    answerFileDialog(answers, path);
    window.findChild<QAction *>("actionOpen")->trigger();
    return true;
}

bool openSquareSignal(MainWindow &window, const QTemporaryDir &folder, QObject *answers)
{
    return openSignal(window, folder, answers, squareWave());
}

// `seconds` of sines of (frequency in Hz, amplitude) sampled at `rate`
// frames per second.
QVector<double> sines(int rate, double seconds, const QVector<QPair<double, double>> &partials)
{
    QVector<double> ys;
    const int count = static_cast<int>(std::lround(seconds * rate));
    for (int n = 0; n < count; ++n) {
        double y = 0.0;
        for (const auto &[frequency, amplitude] : partials)
            y += amplitude * std::sin(2.0 * M_PI * frequency * n / rate);
        ys.append(y);
    }
    return ys;
}

// A recording of sines, x in seconds.
Signal sampledSignal(int rate, double seconds, const QVector<QPair<double, double>> &partials)
{
    return signalOf(sines(rate, seconds, partials), rate);
}

// Three seconds of `tone` faded in and out over 10 ms: what Export sound
// writes of a signal not sampled in time.
QVector<double> fadedToneClip(const ToneShape &tone)
{
    const int frames = 3 * tone.sampleRate();
    const int fadeFrames = tone.sampleRate() / 100;
    QVector<double> values(frames);
    for (int i = 0; i < frames; ++i) {
        const int edge = std::min(i, frames - 1 - i);
        const double envelope = edge < fadeFrames ? double(edge) / fadeFrames : 1.0;
        values[i] = envelope * tone.valueAt(i);
    }
    return values;
}

// A sound file as sox, a reader of its own, finds it: soxi for the header,
// sox for the samples (full scale is 1).
struct SoxReading
{
    QString failure; // empty when both read the file
    int rate = 0;
    int channels = 0;
    int bits = 0;
    QString encoding;
    QVector<double> values;
};

QByteArray runTool(const QString &program, const QStringList &arguments, QString *failure)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *failure += program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
            + process.errorString() + QString::fromLocal8Bit(process.readAllStandardError());
    }
    return process.readAllStandardOutput();
}

SoxReading readWithSox(const QString &path)
{
    SoxReading reading;
    const auto field = [&](const char *flag) {
        return QString::fromLocal8Bit(runTool("soxi", {flag, path}, &reading.failure)).trimmed();
    };
    reading.rate = field("-r").toInt();
    reading.channels = field("-c").toInt();
    reading.bits = field("-b").toInt();
    reading.encoding = field("-e");
    // Doubles in the machine's byte order.
    const QByteArray raw = runTool("sox", {"-V1", path, "-t", "f64", "-"}, &reading.failure);
    reading.values.resize(raw.size() / int(sizeof(double)));
    std::memcpy(reading.values.data(), raw.constData(), reading.values.size() * sizeof(double));
    return reading;
}

} // namespace

class TestSoundCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutADeviceTheStatusBarSaysSo_data();
    void withoutADeviceTheStatusBarSaysSo();
    void windowCommandsNeverHang();
    void exportSoundForEverySignal();
    void exportedSoundReadBackBySox_data();
    void exportedSoundReadBackBySox();
    void lowPassedToneKeepsWhatTheFilterLeft();
    void exportFailureWarns();
    void sampledSignalSavedWithSecondsAsX();

private:
    void openWindowWith(const Signal &sampled, double sampleRate);
    QAction *action(const char *name) const;
    SignalPipeline *windowPipeline() const;

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QObject> answers;
    std::unique_ptr<MainWindow> window;
};

void TestSoundCommands::withoutADeviceTheStatusBarSaysSo_data()
{
    QTest::addColumn<QString>("windowXml");
    QTest::addColumn<QString>("message");
    const QString english = QStringLiteral("No audio output device: the sound cannot be played.");
    QTest::newRow("no main window texts") << QString() << english;
    QTest::newRow("no sound group")
        << R"(<window name="MainWindow"><title>T</title></window>)" << english;
    QTest::newRow("empty text") << R"(<window name="MainWindow"><UIElement name="sound">
             <UIElement name="noDevice"><text></text></UIElement></UIElement></window>)"
                                << english;
    QTest::newRow("translated") << R"(<window name="MainWindow"><UIElement name="sound">
             <UIElement name="noDevice"><text>Kein Gerät</text></UIElement></UIElement></window>)"
                                << QStringLiteral("Kein Gerät");
}

// No audio output: the status bar says so at once, in the current language,
// and nothing plays.
void TestSoundCommands::withoutADeviceTheStatusBarSaysSo()
{
    QFETCH(QString, windowXml);
    QFETCH(QString, message);
    const LanguageFixture language(windowXml);
    QVERIFY(language.isLoaded());
    QMainWindow window;
    SignalPipeline pipeline;
    pipeline.setOriginal(squareSignal());
    SoundCommands sound(&window, &pipeline, window.statusBar(), language.store(), 220.0,
                        TonePlayer::Output::None);
    QSignalSpy playing(&sound, &SoundCommands::playingChanged);
    QElapsedTimer clock;
    clock.start();
    sound.play(SoundCommands::Source::Filtered);
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(window.statusBar()->currentMessage(), message);
    QVERIFY(!sound.isPlaying());
    QCOMPARE(playing.count(), 0);
    sound.stop();
    QVERIFY(!sound.isPlaying());
}

// The real window on this machine's default output: either it plays and
// stops, or the status bar tells why not; both within moments.
void TestSoundCommands::windowCommandsNeverHang()
{
    QTemporaryDir folder;
    writeFreshWindowSettings(folder.filePath("translation"));
    QObject answers;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *play = window.findChild<QAction *>("actionPlayFiltered");
    auto *stop = window.findChild<QAction *>("actionStopSound");
    QVERIFY(play && stop);
    QVERIFY(!play->isEnabled());
    QVERIFY(!stop->isEnabled());

    QVERIFY(openSquareSignal(window, folder, &answers));
    QVERIFY(play->isEnabled());

    QElapsedTimer clock;
    clock.start();
    play->trigger();
    QVERIFY(clock.elapsed() < 2000);
    const QString message = window.statusBar()->currentMessage();
    if (stop->isEnabled()) {
        stop->trigger();
        QVERIFY(!stop->isEnabled());
    } else {
        QVERIFY2(message.contains(QStringLiteral("audio output")), qPrintable(message));
    }
    QVERIFY(!discardFileDialogAnswers(answers));
    QFile::remove(windowConfigPath());
}

// Each test that needs a window of its own gets it here, with fresh settings.
void TestSoundCommands::init()
{
    folder = std::make_unique<QTemporaryDir>();
    answers = std::make_unique<QObject>();
}

void TestSoundCommands::cleanup()
{
    window.reset();
    QVERIFY(!discardFileDialogAnswers(*answers));
    QFile::remove(windowConfigPath());
}

QAction *TestSoundCommands::action(const char *name) const
{
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

SignalPipeline *TestSoundCommands::windowPipeline() const
{
    return window->findChild<SignalPipeline *>();
}

// The window with a signal opened through File > Open, then `sampled` in its
// place as a recording at `sampleRate` would come (none: a drawn signal).
void TestSoundCommands::openWindowWith(const Signal &sampled, double sampleRate)
{
    writeFreshWindowSettings(folder->filePath("translation"));
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(openSquareSignal(*window, *folder, answers.get()));
    windowPipeline()->setOriginal(sampled, sampleRate);
    QCOMPARE(windowPipeline()->sampleRate(), sampleRate);
}

// Export sound is on for every signal shown, sampled in time or not, as
// saving is, and off without a signal or in edit mode.
void TestSoundCommands::exportSoundForEverySignal()
{
    writeFreshWindowSettings(folder->filePath("translation"));
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(!action("actionExportSound")->isEnabled());
    QVERIFY(openSquareSignal(*window, *folder, answers.get()));
    QVERIFY(action("actionExportSound")->isEnabled());

    windowPipeline()->setOriginal(sampledSignal(8000, 0.1, {{440.0, 0.5}}), 8000.0);
    QVERIFY(action("actionExportSound")->isEnabled());

    QVERIFY(openSquareSignal(*window, *folder, answers.get()));
    QCOMPARE(windowPipeline()->sampleRate(), 0.0);
    QVERIFY(action("actionExportSound")->isEnabled());
    QVERIFY(action("actionSave")->isEnabled());

    action("actionNew")->trigger();
    QCOMPARE(windowPipeline()->mode(), SignalPipeline::Mode::Editing);
    QVERIFY(!action("actionExportSound")->isEnabled());
}

void TestSoundCommands::exportedSoundReadBackBySox_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<int>("signalRate"); // 0: not sampled in time, heard as a tone
    QTest::addColumn<int>("cutOff");     // of an ideal low-pass; 0 for none
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<int>("fileRate");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("bits");
    QTest::addColumn<double>("tolerance");
    const QString pcm = QStringLiteral("WAV sound (*.wav)");
    const QString floating = QStringLiteral("WAV sound, 32-bit float (*.wav)");
    const QString integer = QStringLiteral("Signed Integer PCM");
    const QString floatingPoint = QStringLiteral("Floating Point PCM");
    // Half a second: 440 Hz at spectrum index 220, 2000 Hz at 1000.
    QTest::newRow("recording, 16-bit at 8 kHz, low-passed")
        << sines(8000, 0.5, {{440.0, 0.5}, {2000.0, 0.3}}) << 8000 << 500 << pcm << 8000
        << integer << 16 << 1.5 / 32768;
    QTest::newRow("recording, 32-bit float at 44.1 kHz, low-passed")
        << sines(44100, 0.5, {{440.0, 0.5}, {2000.0, 0.3}}) << 44100 << 500 << floating << 44100
        << floatingPoint << 32 << 1e-6;
    QTest::newRow("recording, 16-bit at 8 kHz, beyond full scale")
        << sines(8000, 0.5, {{440.0, 0.9}, {2000.0, 0.6}}) << 8000 << 0 << pcm << 8000 << integer
        << 16 << 1.5 / 32768;
    // A tone is played, and written, at 44.1 kHz.
    QTest::newRow("tone of a ramp, 16-bit, low-passed")
        << rampWave() << 0 << 3 << pcm << 44100 << integer << 16 << 1.5 / 32768;
    QTest::newRow("tone of a square, 32-bit float, low-passed")
        << squareWave() << 0 << 2 << floating << 44100 << floatingPoint << 32 << 1e-6;
}

// File > Export sound writes, in the file type chosen, the filtered signal
// of a recording at its rate, or three seconds of the filtered signal's tone
// (as loud as beside the original's) faded in and out; sox reads back the
// rate, one channel, the encoding and those samples (clipped to full scale
// in 16 bits).
void TestSoundCommands::exportedSoundReadBackBySox()
{
    QFETCH(QVector<double>, values);
    QFETCH(int, signalRate);
    QFETCH(int, cutOff);
    QFETCH(QString, fileType);
    QFETCH(int, fileRate);
    QFETCH(QString, encoding);
    QFETCH(int, bits);
    QFETCH(double, tolerance);
    openWindowWith(signalOf(values, signalRate), signalRate);
    if (cutOff > 0) {
        int chosen = 0;
        answerFilterDialog(answers.get(), cutOff, &chosen);
        action("actionFilterIdealLowPass")->trigger();
        QCOMPARE(chosen, cutOff);
    }
    const QVector<double> original = windowPipeline()->original().samples.valueVector();
    const QVector<double> filtered = windowPipeline()->filtered().samples.valueVector();
    // What the file should hold, and what it would hold without the filter.
    QVector<double> expected = filtered;
    QVector<double> unfiltered = original;
    if (signalRate == 0) {
        ToneSettings settings;
        settings.sampleRate = fileRate;
        const ToneShape originalTone(original, settings);
        const ToneShape filteredTone(filtered, settings);
        const double gain = sharedGain(originalTone, filteredTone);
        expected = fadedToneClip(filteredTone.withGain(gain));
        unfiltered = fadedToneClip(originalTone.withGain(gain));
    }
    const QString path = folder->filePath("sound.wav");
    answerFileDialog(answers.get(), path, fileType);
    action("actionExportSound")->trigger();

    const SoxReading reading = readWithSox(path);
    QVERIFY2(reading.failure.isEmpty(), qPrintable(reading.failure));
    QCOMPARE(reading.rate, fileRate);
    QCOMPARE(reading.channels, 1);
    QCOMPARE(reading.bits, bits);
    QCOMPARE(reading.encoding, encoding);
    QCOMPARE(reading.values.size(), expected.size());
    double fromExpected = 0.0;
    double fromUnfiltered = 0.0;
    for (int i = 0; i < expected.size(); ++i) {
        const double wanted = bits == 16 ? std::clamp(expected[i], -1.0, 1.0) : expected[i];
        fromExpected = std::max(fromExpected, std::abs(reading.values[i] - wanted));
        fromUnfiltered = std::max(fromUnfiltered, std::abs(reading.values[i] - unfiltered[i]));
    }
    qInfo("largest difference from the expected sound %g, from the unfiltered one %g",
          fromExpected, fromUnfiltered);
    QVERIFY2(fromExpected <= tolerance, qPrintable(QString::number(fromExpected)));
    // What the file holds is the filter's work, or the clipping's.
    QVERIFY(fromUnfiltered > 0.1);
}

// The ramp's tone, exported before and after an ideal low-pass at the third
// harmonic: the harmonics that pass keep their amplitudes, the others are
// gone, so the low-passed tone is quieter. The unfiltered tone peaks at half
// of full scale.
void TestSoundCommands::lowPassedToneKeepsWhatTheFilterLeft()
{
    openWindowWith(signalOf(rampWave()), 0.0);
    answerFileDialog(answers.get(), folder->filePath("ramp.wav"));
    action("actionExportSound")->trigger();
    int cutOff = 0;
    answerFilterDialog(answers.get(), 3, &cutOff);
    action("actionFilterIdealLowPass")->trigger();
    QCOMPARE(cutOff, 3);
    answerFileDialog(answers.get(), folder->filePath("lowpass.wav"));
    action("actionExportSound")->trigger();
    const SoxReading ramp = readWithSox(folder->filePath("ramp.wav"));
    const SoxReading lowPass = readWithSox(folder->filePath("lowpass.wav"));
    QVERIFY2(ramp.failure.isEmpty(), qPrintable(ramp.failure));
    QVERIFY2(lowPass.failure.isEmpty(), qPrintable(lowPass.failure));
    const int rate = 44100;
    QCOMPARE(ramp.values.size(), 3 * rate);
    QCOMPARE(lowPass.values.size(), 3 * rate);

    // One second from the middle, clear of the fades.
    const HarmonicFit before = fitHarmonics(ramp.values.constData() + rate, rate, 220.0, rate, 8);
    const HarmonicFit after =
        fitHarmonics(lowPass.values.constData() + rate, rate, 220.0, rate, 8);
    const auto peakOf = [](const QVector<double> &values) {
        double peak = 0.0;
        for (double value : values)
            peak = std::max(peak, std::abs(value));
        return peak;
    };
    qInfo("fundamental %.4f before and %.4f after the low-pass; peaks %.4f and %.4f",
          before.amplitude(1), after.amplitude(1), peakOf(ramp.values), peakOf(lowPass.values));
    QVERIFY2(std::abs(peakOf(ramp.values) - 0.5) < 1e-3,
             qPrintable(QString::number(peakOf(ramp.values))));
    for (int k = 1; k <= 8; ++k) {
        const double expected = k <= 3 ? before.amplitude(k) : 0.0;
        QVERIFY2(std::abs(after.amplitude(k) - expected) < 1e-3 * before.amplitude(1),
                 qPrintable(QStringLiteral("harmonic %1: %2 after, %3 before")
                                .arg(k)
                                .arg(after.amplitude(k))
                                .arg(before.amplitude(k))));
    }
    QVERIFY(peakOf(lowPass.values) < peakOf(ramp.values));
}

// A file that cannot be written is told of over the window, as other saves
// are, and nothing is left behind.
void TestSoundCommands::exportFailureWarns()
{
    openWindowWith(sampledSignal(8000, 0.1, {{440.0, 0.5}}), 8000.0);
    const QString path = folder->filePath("missing/sound.wav");
    QString warning;
    answerDialog<QMessageBox>(answers.get(), [&warning](QMessageBox *box) {
        warning = box->windowTitle() + QLatin1Char('|') + box->text();
    });
    answerFileDialog(answers.get(), path);
    action("actionExportSound")->trigger();
    QTRY_VERIFY(!warning.isEmpty());
    const QString expected = QStringLiteral("Export sound|\"%1\" could not be written.")
                                 .arg(QDir::toNativeSeparators(path));
    QVERIFY2(warning.startsWith(expected), qPrintable(warning));
    QVERIFY(!QFileInfo::exists(path));
}

// File > Save writes the filtered signal of a recording as a signal file
// like any other, its x in seconds.
void TestSoundCommands::sampledSignalSavedWithSecondsAsX()
{
    const int rate = 8000;
    openWindowWith(sampledSignal(rate, 0.1, {{440.0, 0.5}}), rate);
    const QString path = folder->filePath("recording.lore");
    answerFileDialog(answers.get(), path);
    action("actionSave")->trigger();
    Signal saved;
    QVERIFY(saved.load(path.toUtf8()));
    const Signal &filtered = windowPipeline()->filtered();
    QCOMPARE(saved.samples.size(), filtered.samples.size());
    for (int n = 0; n < saved.samples.size(); n += 97) {
        QCOMPARE(saved.samples.keyVector()[n], double(n) / rate);
        QCOMPARE(saved.samples.valueVector()[n], filtered.samples.valueVector()[n]);
    }
}

QTEST_MAIN(TestSoundCommands)
#include "tst_soundcommands.moc"
