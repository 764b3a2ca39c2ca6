#include "dialoganswer.h"
#include "filedialoganswer.h"
#include "languagefixture.h"
#include "mainwindow.h"
#include "soundcommands.h"
#include "signalpipeline.h"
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

Signal signalOf(const QVector<double> &ys)
{
    QVector<double> xs;
    for (int i = 0; i < ys.size(); ++i)
        xs.append(i);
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
// frames per second: a recording, x in seconds.
Signal sampledSignal(int rate, double seconds, const QVector<QPair<double, double>> &partials)
{
    QVector<double> xs;
    QVector<double> ys;
    const int count = static_cast<int>(std::lround(seconds * rate));
    for (int n = 0; n < count; ++n) {
        double y = 0.0;
        for (const auto &[frequency, amplitude] : partials)
            y += amplitude * std::sin(2.0 * M_PI * frequency * n / rate);
        xs.append(double(n) / rate);
        ys.append(y);
    }
    return Signal(xs, ys);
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
    void exportSoundOnlyForASignalSampledInTime();
    void exportedSoundReadBackBySox_data();
    void exportedSoundReadBackBySox();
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
// place as a recording at `sampleRate` would come.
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

// Export sound writes a signal sampled in time, and only such a signal;
// saving as a signal file stays for every signal.
void TestSoundCommands::exportSoundOnlyForASignalSampledInTime()
{
    writeFreshWindowSettings(folder->filePath("translation"));
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(!action("actionExportSound")->isEnabled());
    QVERIFY(openSquareSignal(*window, *folder, answers.get()));
    QVERIFY(!action("actionExportSound")->isEnabled());
    QVERIFY(action("actionSave")->isEnabled());

    windowPipeline()->setOriginal(sampledSignal(8000, 0.1, {{440.0, 0.5}}), 8000.0);
    QVERIFY(action("actionExportSound")->isEnabled());
    QVERIFY(action("actionSave")->isEnabled());

    QVERIFY(openSquareSignal(*window, *folder, answers.get()));
    QCOMPARE(windowPipeline()->sampleRate(), 0.0);
    QVERIFY(!action("actionExportSound")->isEnabled());
    QVERIFY(action("actionSave")->isEnabled());
}

void TestSoundCommands::exportedSoundReadBackBySox_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("loud");  // amplitude of 440 Hz
    QTest::addColumn<double>("high");  // amplitude of 2000 Hz
    QTest::addColumn<int>("cutOff");   // of an ideal low-pass; 0 for none
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("bits");
    QTest::addColumn<double>("tolerance");
    const QString pcm = QStringLiteral("WAV sound (*.wav)");
    const QString floating = QStringLiteral("WAV sound, 32-bit float (*.wav)");
    // Half a second: 440 Hz at spectrum index 220, 2000 Hz at 1000.
    QTest::newRow("16-bit at 8 kHz, low-passed")
        << 8000 << 0.5 << 0.3 << 500 << pcm << "Signed Integer PCM" << 16 << 1.5 / 32768;
    QTest::newRow("32-bit float at 44.1 kHz, low-passed")
        << 44100 << 0.5 << 0.3 << 500 << floating << "Floating Point PCM" << 32 << 1e-6;
    QTest::newRow("16-bit at 8 kHz, beyond full scale")
        << 8000 << 0.9 << 0.6 << 0 << pcm << "Signed Integer PCM" << 16 << 1.5 / 32768;
}

// File > Export sound writes the filtered signal at its rate, in the file
// type chosen, and sox reads back that rate, one channel, the encoding and
// the filtered samples (clipped to full scale in 16 bits).
void TestSoundCommands::exportedSoundReadBackBySox()
{
    QFETCH(int, rate);
    QFETCH(double, loud);
    QFETCH(double, high);
    QFETCH(int, cutOff);
    QFETCH(QString, fileType);
    QFETCH(QString, encoding);
    QFETCH(int, bits);
    QFETCH(double, tolerance);
    openWindowWith(sampledSignal(rate, 0.5, {{440.0, loud}, {2000.0, high}}), rate);
    if (cutOff > 0) {
        int chosen = 0;
        answerFilterDialog(answers.get(), cutOff, &chosen);
        action("actionFilterIdealLowPass")->trigger();
        QCOMPARE(chosen, cutOff);
    }
    const QVector<double> original = windowPipeline()->original().samples.valueVector();
    const QVector<double> filtered = windowPipeline()->filtered().samples.valueVector();
    const QString path = folder->filePath("sound.wav");
    answerFileDialog(answers.get(), path, fileType);
    action("actionExportSound")->trigger();

    const SoxReading reading = readWithSox(path);
    QVERIFY2(reading.failure.isEmpty(), qPrintable(reading.failure));
    QCOMPARE(reading.rate, rate);
    QCOMPARE(reading.channels, 1);
    QCOMPARE(reading.bits, bits);
    QCOMPARE(reading.encoding, encoding);
    QCOMPARE(reading.values.size(), filtered.size());
    double fromFiltered = 0.0;
    double fromOriginal = 0.0;
    for (int i = 0; i < filtered.size(); ++i) {
        const double expected = bits == 16 ? std::clamp(filtered[i], -1.0, 1.0) : filtered[i];
        fromFiltered = std::max(fromFiltered, std::abs(reading.values[i] - expected));
        fromOriginal = std::max(fromOriginal, std::abs(reading.values[i] - original[i]));
    }
    qInfo("largest difference from the filtered signal %g, from the original %g", fromFiltered,
          fromOriginal);
    QVERIFY2(fromFiltered <= tolerance, qPrintable(QString::number(fromFiltered)));
    // What the file holds is the filter's work, or the clipping's.
    QVERIFY(fromOriginal > 0.1);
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
