/*
 * Tests that files holding sound open in the main window as signals, and that a refused, cancelled
 * or shortened opening leaves the window in a known state. Each test writes its input into a
 * temporary folder, opens it through the File menu action or openFile(), and compares graph,
 * title, status bar and message boxes with what the input must give. Dialogs that come up during
 * an opening are answered by callbacks registered beforehand on one shared object. Settings must
 * be written before a window is built, and cleanup() takes down window, settings and folder in
 * that order after every data row.
 */
#include "dialoganswer.h"
#include "displaysignalwidget.h"
#include "filecommands.h"
#include "filedialoganswer.h"
#include "mainwindow.h"
#include "openedfilekind.h"
#include "sampledsignal.h"
#include "signalfileloader.h"
#include "soundchanneldialog.h"
#include "soundfilewriter.h"
#include "windowsettings.h"
#include "workergate.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Lore;
using LoreTest::expectedSample;
using LoreTest::writeTone;

// QTest::addColumn and QFETCH need the enum as a metatype. The macro has to stand at global scope,
// outside any namespace.
Q_DECLARE_METATYPE(Lore::OpenedFileKind)

namespace {

const int rate = 8000; // Hz, every sound of these tests
const int wav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
// 2^-14 is about 0.00006, two steps of a 16-bit sample when full scale is 1 (one step is 1/32768).
// Comparisons of samples read back allow this much for rounding.
const double wav16Precision = std::ldexp(1.0, -14);
const QByteArray signalText = "# three samples\n0 1\n1 0.5\n2 -1\n";

// What the window shows of its signal: enough to tell that nothing changed.
struct Shown
{
    // Both vectors are empty while no signal is displayed.
    QVector<double> keys;
    QVector<double> values;
    QString title;
    QString summary;

    // Values are compared exactly, with no tolerance: a signal that was left alone gives back the
    // very same numbers.
    bool operator==(const Shown &other) const
    {
        return keys == other.keys && values == other.values && title == other.title
            && summary == other.summary;
    }
};

// The bytes of a tone file as libsndfile writes it.
QByteArray toneContent(int format, int channels, qint64 frames)
{
    // Data functions run before init(), so the test's own folder does not exist yet and a scratch
    // one is used. It is removed on return, after the bytes have been read and the file, declared
    // later, has been closed.
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("tone"));
    QFile file(path);
    // The file is opened only once the tone has been written. QVERIFY cannot be used in a function
    // that returns a value, so a failure ends the program.
    if (!writeTone(path, format, rate, channels, frames) || !file.open(QIODevice::ReadOnly))
        qFatal("libsndfile cannot write a tone");
    return file.readAll();
}

} // namespace

// QtTest runs each private slot as a test, calls the slot of the same name ending in _data first
// for its rows, and puts init() and cleanup() around every row.
class TestSoundFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void kindComesFromTheContent_data();
    void kindComesFromTheContent();
    void misnamedFilesOpenAsWhatTheyHold_data();
    void misnamedFilesOpenAsWhatTheyHold();
    void soundOpensThroughFileOpen();
    void channelIsChosenInTheDialog_data();
    void channelIsChosenInTheDialog();
    void cancelledChannelQuestionOpensNothing();
    void longerSoundOpensItsFirstPart_data();
    void longerSoundOpensItsFirstPart();
    void longSoundCancelledOnTheWorker();
    void unreadableSoundWarnsAndChangesNothing_data();
    void unreadableSoundWarnsAndChangesNothing();
    void questionAndWarningSpeakTheChosenLanguage();

private:
    // These helpers are not slots, or QtTest would run them as tests.
    void makeWindow();
    template<typename T>
    T *child(const char *name) const;
    QString writeFile(const QString &name, const QByteArray &content) const;
    QString writeSound(const QString &name, int format, int channels, qint64 frames) const;
    void openThroughDialog(const QString &path);
    Shown shown() const;
    const Signal &original() const;

    // Owns the answers still waiting for a dialog. cleanup() asks it whether any was never used,
    // which means an expected dialog did not appear.
    QObject dialogAnswers;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
};

// The window is not made here: some tests need only the folder, and the settings file must be in
// place before a MainWindow reads it.
void TestSoundFiles::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    writeFreshWindowSettings(QStringLiteral(LORE_TRANSLATION_DIR));
}

// The check for unused answers comes last because QVERIFY2 returns on failure. Placed earlier, it
// would leave the window and the settings file to the next row.
void TestSoundFiles::cleanup()
{
    const bool answerLeft = discardFileDialogAnswers(dialogAnswers);
    window.reset();
    QFile::remove(windowConfigPath());
    folder.reset();
    QVERIFY2(!answerLeft, "a dialog answer was left unused");
}

void TestSoundFiles::makeWindow()
{
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// A missing child ends the program, so callers use the result without a null check. The name must
// match both the object name and the type T.
template<typename T>
T *TestSoundFiles::child(const char *name) const
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Empty content is allowed, since writing 0 bytes returns 0 and equals its size. The file is
// flushed and closed when QFile goes out of scope, before the path is handed to the window.
QString TestSoundFiles::writeFile(const QString &name, const QByteArray &content) const
{
    const QString path = folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString TestSoundFiles::writeSound(const QString &name, int format, int channels,
                                   qint64 frames) const
{
    const QString path = folder->filePath(name);
    if (!writeTone(path, format, rate, channels, frames))
        qFatal("libsndfile cannot write %s", qPrintable(path));
    return path;
}

// The answer is registered first, because triggering the action is what brings up the file dialog.
void TestSoundFiles::openThroughDialog(const QString &path)
{
    answerFileDialog(&dialogAnswers, path);
    child<QAction>("actionOpen")->trigger();
}

// Takes copies, so a snapshot made before an opening can still be compared after the window has
// changed its signal.
Shown TestSoundFiles::shown() const
{
    const Signal *signal = child<DisplaySignalWidget>("originalGraph")->displayedSignal();
    return {signal ? signal->samples.keyVector() : QVector<double>(),
            signal ? signal->samples.valueVector() : QVector<double>(), window->windowTitle(),
            child<QLabel>("statusSignalLabel")->text()};
}

// There is no null check: call it only after a signal is known to be displayed.
const Signal &TestSoundFiles::original() const
{
    return *child<DisplaySignalWidget>("originalGraph")->displayedSignal();
}

// Rows pair the same bytes with different names to show that content outweighs the suffix. Only
// empty files, which have no content to judge, are told apart by name.
void TestSoundFiles::kindComesFromTheContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<OpenedFileKind>("kind");
    const QByteArray wav = toneContent(wav16, 1, 100);
    const QByteArray noFrames = toneContent(wav16, 1, 0);

    QTest::newRow("WAV as .wav") << "a.wav" << wav << OpenedFileKind::Sound;
    QTest::newRow("WAV as .lore") << "a.lore" << wav << OpenedFileKind::Sound;
    QTest::newRow("WAV without suffix") << "a" << wav << OpenedFileKind::Sound;
    QTest::newRow("signal text as .wav") << "a.wav" << signalText << OpenedFileKind::SignalText;
    QTest::newRow("signal text as .lore") << "a.lore" << signalText << OpenedFileKind::SignalText;
    QTest::newRow("WAV without frames") << "a.lore" << noFrames << OpenedFileKind::Sound;
    // 20 bytes hold the 12-byte RIFF header and the name and size of the first chunk, but nothing
    // of its contents. That is still sound, so that opening it can report the damage.
    QTest::newRow("WAV header cut short") << "a.lore" << wav.left(20) << OpenedFileKind::Sound;
    // The length is given because the literal contains zero bytes, and a conversion from a plain C
    // string would stop at the first.
    QTest::newRow("binary, not sound") << "a.lore" << QByteArray("\x01\x00\x02\x00", 4)
                                       << OpenedFileKind::Sound;
    QTest::newRow("empty .wav") << "a.wav" << QByteArray() << OpenedFileKind::Sound;
    // The upper-case suffix checks that the name is compared without regard to case.
    QTest::newRow("empty .MP3") << "a.MP3" << QByteArray() << OpenedFileKind::Sound;
    QTest::newRow("empty .lore") << "a.lore" << QByteArray() << OpenedFileKind::SignalText;
}

void TestSoundFiles::kindComesFromTheContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(OpenedFileKind, kind);
    QCOMPARE(openedFileKind(writeFile(name, content)), kind);
}

void TestSoundFiles::misnamedFilesOpenAsWhatTheyHold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("summary");
    QTest::newRow("signal text named .wav")
        << "signal.wav" << signalText << QString::fromUtf8("N = 3 \u00b7 \u0394x = 1");
    // 400 frames at 8000 Hz last 400 / 8000 = 0.050 s. A sound shows its rate and duration where a
    // text signal shows its spacing.
    QTest::newRow("WAV named .lore") << "sound.lore" << toneContent(wav16, 1, 400)
                                     << QString::fromUtf8("N = 400 \u00b7 8000 Hz \u00b7 0.050 s");
}

void TestSoundFiles::misnamedFilesOpenAsWhatTheyHold()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, summary);
    makeWindow();
    openThroughDialog(writeFile(name, content));
    QTRY_COMPARE(child<QLabel>("statusSignalLabel")->text(), summary);
    // windowTitle() returns the text as it was set, so Qt's [*] placeholder for unsaved changes is
    // still in it.
    QCOMPARE(window->windowTitle(), name + QStringLiteral("[*] - Wavelore: One Dimensional Spectrelle"));
    QVERIFY(!window->findChild<QMessageBox *>());
}

void TestSoundFiles::soundOpensThroughFileOpen()
{
    makeWindow();
    const QString path = writeSound("tone.wav", wav16, 1, 2000);
    openThroughDialog(path);
    QTRY_COMPARE(shown().values.size(), 2000);
    QCOMPARE(window->windowTitle(), QStringLiteral("tone.wav[*] - Wavelore: One Dimensional Spectrelle"));
    QCOMPARE(child<QLabel>("statusSignalLabel")->text(),
             QString::fromUtf8("N = 2000 \u00b7 8000 Hz \u00b7 0.250 s"));
    // The last of 2000 samples lies at 1999 / 8000 = 0.249875 s, one spacing short of the 0.250 s
    // in the summary, which counts all 2000 frames.
    QCOMPARE(original().samples.lastKey(), 1999.0 / rate);
    const QVector<double> &values = original().samples.valueVector();
    for (int n = 0; n < values.size(); ++n)
        QVERIFY(std::abs(values[n] - expectedSample(0, 1, n, rate)) <= wav16Precision);
    QVERIFY(!window->findChild<QMessageBox *>());
    // With a single channel there is nothing to choose, so no question may appear.
    QVERIFY(!window->findChild<SoundChannelDialog *>());
}

// Channel -1 stands for the mix, which is the first row of the list. Row r is therefore channel r
// - 1: three Down keys reach row 3, channel index 2, shown as "Channel 3".
void TestSoundFiles::channelIsChosenInTheDialog_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("downKeys");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("names");
    const QStringList stereo{"Mix of all channels", "Left", "Right"};
    const QStringList six = stereo + QStringList{"Channel 3", "Channel 4", "Channel 5", "Channel 6"};
    QTest::newRow("stereo, the mix as it stands") << 2 << 0 << -1 << stereo;
    QTest::newRow("left") << 2 << 1 << 0 << stereo;
    QTest::newRow("right") << 2 << 2 << 1 << stereo;
    QTest::newRow("six channels, channel 3") << 6 << 3 << 2 << six;
    QTest::newRow("six channels, the mix") << 6 << 0 << -1 << six;
}

// Down arrows on the list, then a click on OK.
void TestSoundFiles::channelIsChosenInTheDialog()
{
    QFETCH(int, channels);
    QFETCH(int, downKeys);
    QFETCH(int, channel);
    QFETCH(QStringList, names);
    makeWindow();
    const QString path = writeSound("tone.wav", wav16, channels, 1500);
    QStringList offered;
    QString question;
    // The callback only collects texts and presses keys. A failing check inside it would return
    // from the lambda alone and leave the dialog without its click, so the comparisons follow
    // after openFile().
    answerDialog<SoundChannelDialog>(&dialogAnswers, [&](SoundChannelDialog *dialog) {
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("channelBox"));
        for (int i = 0; i < list->count(); ++i)
            offered << list->itemText(i);
        question = dialog->findChild<QLabel *>(QStringLiteral("questionLabel"))->text();
        for (int i = 0; i < downKeys; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")),
                          Qt::LeftButton);
    });
    window->openFile(path);
    QCOMPARE(offered, names);
    QCOMPARE(question, QStringLiteral("\"tone.wav\" holds %1 channels. Which becomes the signal?")
                           .arg(channels));
    // Nothing is waited for here: a sound this short is in place when openFile() returns.
    QCOMPARE(original().samples.size(), 1500);
    const QVector<double> &values = original().samples.valueVector();
    for (int n = 0; n < values.size(); ++n) {
        // The mix and the single channels go through the same check, as expectedSample() takes -1
        // too.
        const double expected = expectedSample(channel, channels, n, rate);
        if (std::abs(values[n] - expected) > wav16Precision)
            QFAIL(qPrintable(QStringLiteral("sample %1: %2, not %3").arg(n).arg(values[n]).arg(expected)));
    }
    QCOMPARE(window->windowTitle(), QStringLiteral("tone.wav[*] - Wavelore: One Dimensional Spectrelle"));
}

void TestSoundFiles::cancelledChannelQuestionOpensNothing()
{
    makeWindow();
    // A signal is opened first so that the comparison has something to lose; an empty window would
    // look unchanged too easily.
    window->openFile(writeFile("three.lore", signalText));
    const Shown before = shown();
    answerDialog<SoundChannelDialog>(&dialogAnswers, [](SoundChannelDialog *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")),
                          Qt::LeftButton);
    });
    window->openFile(writeSound("tone.wav", wav16, 2, 1500));
    QVERIFY(shown() == before);
    QVERIFY(!window->findChild<QMessageBox *>());
}

// The two limits take the two ways of loading: 1000 samples are read within the call, while a
// limit above backgroundSamples goes to the worker thread.
void TestSoundFiles::longerSoundOpensItsFirstPart_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::newRow("at once") << qint64(1000);
    QTest::newRow("on the worker") << qint64(SignalFileLoader::backgroundSamples + 10);
}

// A test-sized limit: the sound is read up to it, and the status bar says so.
void TestSoundFiles::longerSoundOpensItsFirstPart()
{
    QFETCH(qint64, limit);
    makeWindow();
    window->findChild<FileCommands *>()->setSoundLengthLimit(limit);
    // Always 3000 frames more than the limit: with a limit of 1000 the file holds 4000, and the
    // message must name both numbers.
    const qint64 frames = limit + 3000;
    window->openFile(writeSound("long.wav", wav16, 1, frames));
    // Waits, since the worker delivers its result later. The cast is needed because QCOMPARE wants
    // both sides of one type.
    QTRY_COMPARE(qint64(shown().values.size()), limit);
    QCOMPARE(original().samples.lastKey(), (limit - 1) / double(rate));
    QCOMPARE(child<QStatusBar>("mainStatusBar")->currentMessage(),
             QStringLiteral("Only the first %1 of the %2 samples of \"long.wav\" were opened, the "
                            "most a signal may hold.")
                 .arg(limit)
                 .arg(frames));
    // The space after the number matters: without it "N = 1000" would also match a signal of 10000
    // samples.
    QVERIFY(child<QLabel>("statusSignalLabel")->text().startsWith(QStringLiteral("N = %1 ").arg(limit)));
    QCOMPARE(window->windowTitle(), QStringLiteral("long.wav[*] - Wavelore: One Dimensional Spectrelle"));
}

// Cancel on the progress dialog leaves the signal shown before.
void TestSoundFiles::longSoundCancelledOnTheWorker()
{
    makeWindow();
    window->openFile(writeFile("three.lore", signalText));
    const Shown before = shown();
    // The gate holds the worker until open() is called, so the load cannot finish before Cancel
    // has been clicked.
    WorkerGate gate;
    window->openFile(writeSound("long.wav", wav16, 1, SignalFileLoader::backgroundSamples));
    QTRY_VERIFY(gate.isHeld());
    QProgressDialog *progress = nullptr;
    // Polls until the dialog exists and is visible. The inner parentheses keep the assignment,
    // whose result is used below.
    QTRY_VERIFY((progress = window->findChild<QProgressDialog *>()) && progress->isVisible());
    QCOMPARE(progress->labelText(), QStringLiteral("Opening \"long.wav\"..."));
    QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
    gate.open();
    // The comparison has to wait for the loader to end; earlier it would hold even if a late
    // result still replaced the signal.
    QTRY_VERIFY(!child<SignalFileLoader>("signalFileLoader")->isRunning());
    QVERIFY(shown() == before);
    QVERIFY(!window->findChild<QMessageBox *>());
    QVERIFY(child<QStatusBar>("mainStatusBar")->currentMessage().isEmpty());
}

void TestSoundFiles::unreadableSoundWarnsAndChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QByteArray wav = toneContent(wav16, 1, 1000);
    const QByteArray noFrames = toneContent(wav16, 1, 0);
    const QByteArray flac = toneContent(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 20000);
    // A copy, so that the rows below can still cut the intact file. Four bytes replace four, which
    // leaves every later offset as it was.
    QByteArray corrupt = wav;
    corrupt.replace(12, 4, "junk"); // the fmt chunk's name

    // The ending ": " also tells the test that an explanation from the library has to follow.
    const QString unreadable = QStringLiteral("could not be read as sound: ");
    QTest::newRow("corrupt") << "corrupt.wav" << corrupt << unreadable;
    QTest::newRow("header cut short") << "cut.wav" << wav.left(30) << unreadable;
    QTest::newRow("empty") << "empty.wav" << QByteArray() << unreadable;
    QTest::newRow("not sound at all") << "binary.wav" << QByteArray(64, '\x01') + '\0'
                                      << unreadable;
    // The first half keeps the FLAC header with its count of 20000 samples, so the file opens and
    // the shortage shows only while its samples are read.
    QTest::newRow("samples cut short") << "cut.flac" << flac.left(flac.size() / 2)
                                       << QStringLiteral("of the 20000 samples it announces");
    // This is a valid file that merely has nothing to show, hence a message of its own instead of
    // a read error.
    QTest::newRow("no frames") << "silent.wav" << noFrames
                               << QStringLiteral("holds no sound: it has no samples.");
}

// The warning names the file and the reason; the signal shown stays.
void TestSoundFiles::unreadableSoundWarnsAndChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    makeWindow();
    window->openFile(writeFile("three.lore", signalText));
    const Shown before = shown();
    const QString path = writeFile(name, content);
    openThroughDialog(path);
    QMessageBox *box = nullptr;
    // The warning does not block: openThroughDialog() has already returned, and the box is looked
    // for while events run.
    QTRY_VERIFY((box = window->findChild<QMessageBox *>()) && box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("Open signal"));
    QVERIFY2(box->text().startsWith("\"" + QDir::toNativeSeparators(path) + "\" "),
             qPrintable(box->text()));
    QVERIFY2(box->text().contains(reason), qPrintable(box->text()));
    // More than three characters must follow the colon and space. The phrase is 28 long, so if it
    // starts at position p the text must be longer than p + 31.
    if (reason.endsWith(QLatin1String(": ")))
        QVERIFY2(box->text().length() > box->text().indexOf(reason) + reason.length() + 3,
                 qPrintable(box->text()));
    QVERIFY(shown() == before);
    box->button(QMessageBox::Ok)->click();
}

void TestSoundFiles::questionAndWarningSpeakTheChosenLanguage()
{
    makeWindow();
    // The language is switched in the running window; the dialogs made afterwards must use it
    // without a restart.
    for (QAction *entry : child<QMenu>("menuLanguage")->actions()) {
        if (entry->text() == QLatin1String("Deutsch"))
            entry->trigger();
    }
    QString title;
    QStringList offered;
    answerDialog<SoundChannelDialog>(&dialogAnswers, [&](SoundChannelDialog *dialog) {
        title = dialog->windowTitle();
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("channelBox"));
        for (int i = 0; i < list->count(); ++i)
            offered << list->itemText(i);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")),
                          Qt::LeftButton);
    });
    // Three channels give one row beyond Left and Right, so the numbered name is checked in
    // translation as well. Cancelling the question leaves the window ready for the second half of
    // the test.
    window->openFile(writeSound("tone.wav", wav16, 3, 100));
    QCOMPARE(title, QString::fromUtf8("Tonkan\u00e4le"));
    // The extra parentheses keep the commas of the braced list from being taken as separate macro
    // arguments.
    QCOMPARE(offered, (QStringList{QString::fromUtf8("Mischung aller Kan\u00e4le"), "Links",
                                   "Rechts", "Kanal 3"}));

    const QString path = writeFile("empty.wav", QByteArray());
    // An empty file counts as sound by its .wav suffix alone, which makes it the simplest way to
    // the read warning.
    window->openFile(path);
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = window->findChild<QMessageBox *>()) && box->isVisible());
    const QString german = QString::fromUtf8("\u201E%1\u201C konnte nicht als Ton gelesen werden: ")
                               .arg(QDir::toNativeSeparators(path));
    QVERIFY2(box->text().startsWith(german), qPrintable(box->text()));
    // Only the sentence around it is translated here; the reason itself is checked for being
    // present, not for its wording.
    QVERIFY2(box->text().length() > german.length(), "libsndfile's reason follows");
    box->button(QMessageBox::Ok)->click();
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestSoundFiles)
#include "tst_soundfiles.moc"
