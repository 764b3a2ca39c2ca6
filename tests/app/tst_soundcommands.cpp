#include "filedialoganswer.h"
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

Signal squareSignal()
{
    QVector<double> xs;
    for (int i = 0; i < 16; ++i)
        xs.append(i);
    return Signal(xs, squareWave());
}

// Saves the square signal in `folder` and opens it through File > Open.
bool openSquareSignal(MainWindow &window, const QTemporaryDir &folder, QObject *answers)
{
    const QString path = folder.filePath("square.txt");
    if (!squareSignal().save(path.toUtf8()))
        return false;
    answerFileDialog(answers, path);
    window.findChild<QAction *>("actionOpen")->trigger();
    return true;
}

} // namespace

class TestSoundCommands : public QObject
{
    Q_OBJECT

private slots:
    void withoutADeviceTheStatusBarSaysSo();
    void windowCommandsNeverHang();
    void exportedSoundIsThreeSecondsOfTheTone();
};

// No audio output: the status bar says so at once and nothing plays.
void TestSoundCommands::withoutADeviceTheStatusBarSaysSo()
{
    QMainWindow window;
    SignalPipeline pipeline;
    pipeline.setOriginal(squareSignal());
    SoundCommands sound(&window, &pipeline, window.statusBar(), 220.0, TonePlayer::Output::None);
    QSignalSpy playing(&sound, &SoundCommands::playingChanged);
    QElapsedTimer clock;
    clock.start();
    sound.play(SoundCommands::Source::Filtered);
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("No audio output device: the sound cannot be played."));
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

QTEST_MAIN(TestSoundCommands)
#include "tst_soundcommands.moc"
