#include "dialoganswer.h"
#include "filedialoganswer.h"
#include "harmonicfit.h"
#include "languagefixture.h"
#include "mainwindow.h"
#include "soundcommands.h"
#include "toneshape.h"
#include "windowsettings.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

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

// The 16-bit samples of a mono WAV file as the program writes it (a 44-byte header).
QVector<qint16> waveSamples(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QVector<qint16> samples;
    for (int at = 44; at + 1 < bytes.size(); at += 2)
        samples.append(qFromLittleEndian<qint16>(bytes.constData() + at));
    return samples;
}

int peakOf(const QVector<qint16> &samples)
{
    int peak = 0;
    for (qint16 sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    return peak;
}

} // namespace

class TestSoundCommands : public QObject
{
    Q_OBJECT

private slots:
    void withoutADeviceTheStatusBarSaysSo_data();
    void withoutADeviceTheStatusBarSaysSo();
    void windowCommandsNeverHang();
    void exportedSoundIsThreeSecondsOfTheTone();
    void lowPassedSoundKeepsWhatTheFilterLeft();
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

void TestSoundCommands::exportedSoundIsThreeSecondsOfTheTone()
{
    QTemporaryDir folder;
    writeFreshWindowSettings(folder.filePath("translation"));
    QObject answers;
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(openSquareSignal(window, folder, &answers));
        answerFileDialog(&answers, folder.filePath("tone"));
        window.findChild<QAction *>("actionExportSound")->trigger();
    }
    QFile file(folder.filePath("tone.wav"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), 44 + 2 * 3 * 44100);
    QCOMPARE(bytes.left(4), QByteArray("RIFF"));
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 24), quint32(44100));
    // The samples are the square's tone at 220 Hz, faded in and out.
    ToneSettings settings;
    const QVector<qint16> expected = toneClip(ToneShape(squareWave(), settings), 3.0, 0.01);
    for (int i = 0; i < expected.size(); i += 97)
        QCOMPARE(qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * i), expected[i]);
    QVERIFY(!discardFileDialogAnswers(answers));
    QFile::remove(windowConfigPath());
}

// The ramp's tone, exported before and after an ideal low-pass at the third
// harmonic: the harmonics that pass keep their amplitudes, the others are
// gone, so the low-passed tone is quieter. The unfiltered tone peaks at half
// of full scale.
void TestSoundCommands::lowPassedSoundKeepsWhatTheFilterLeft()
{
    QTemporaryDir folder;
    writeFreshWindowSettings(folder.filePath("translation"));
    QObject answers;
    int cutOff = 0;
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(openSignal(window, folder, &answers, rampWave()));
        answerFileDialog(&answers, folder.filePath("ramp"));
        window.findChild<QAction *>("actionExportSound")->trigger();
        answerFilterDialog(&answers, 3, &cutOff);
        window.findChild<QAction *>("actionFilterIdealLowPass")->trigger();
        answerFileDialog(&answers, folder.filePath("lowpass"));
        window.findChild<QAction *>("actionExportSound")->trigger();
    }
    QCOMPARE(cutOff, 3);
    const QVector<qint16> ramp = waveSamples(folder.filePath("ramp.wav"));
    const QVector<qint16> lowPass = waveSamples(folder.filePath("lowpass.wav"));
    QCOMPARE(ramp.size(), 3 * 44100);
    QCOMPARE(lowPass.size(), 3 * 44100);

    // One second from the middle, clear of the fades.
    const HarmonicFit before = fitHarmonics(ramp.constData() + 44100, 44100, 220.0, 44100, 8);
    const HarmonicFit after = fitHarmonics(lowPass.constData() + 44100, 44100, 220.0, 44100, 8);
    const double fullScale = 32767.0;
    qInfo("fundamental %.4f before and %.4f after the low-pass; peaks %.4f and %.4f of full scale",
          before.amplitude(1) / fullScale, after.amplitude(1) / fullScale,
          peakOf(ramp) / fullScale, peakOf(lowPass) / fullScale);
    QVERIFY2(std::abs(peakOf(ramp) / fullScale - 0.5) < 1e-3, qPrintable(QString::number(peakOf(ramp))));
    for (int k = 1; k <= 8; ++k) {
        const double expected = k <= 3 ? before.amplitude(k) : 0.0;
        QVERIFY2(std::abs(after.amplitude(k) - expected) < 1e-3 * before.amplitude(1),
                 qPrintable(QStringLiteral("harmonic %1: %2 after, %3 before")
                                .arg(k).arg(after.amplitude(k)).arg(before.amplitude(k))));
    }
    QVERIFY(peakOf(lowPass) < peakOf(ramp));
    QVERIFY(!discardFileDialogAnswers(answers));
    QFile::remove(windowConfigPath());
}

QTEST_MAIN(TestSoundCommands)
#include "tst_soundcommands.moc"
