#include "dialoganswer.h"
#include "displaysignalwidget.h"
#include "filedialoganswer.h"
#include "harmonicfit.h"
#include "mainwindow.h"
#include "recorddialog.h"
#include "sampledsignal.h"
#include "windowsettings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

// Sound > Record… in the real window on a real sound server: soundserver.sh
// starts a private PulseAudio daemon whose default source, "mic", is a sine
// of 440 Hz at 44.1 kHz, beside "mic48k", a sine of 1000 Hz at 48 kHz, both
// at half of full scale. A recording is judged by the frequency of its
// spectrum's peak and by its level.

using namespace Lore;

namespace {

constexpr double sourceAmplitude = 0.5; // of full scale, as module-sine-source makes it
constexpr int recordMilliseconds = 500;

QVector<double> valuesOf(const Signal &signal)
{
    return signal.samples.valueVector();
}

// The frequency in Hz of the largest magnitude among the positive
// frequencies of a spectrum of a signal sampled every `spacing` seconds.
double peakFrequency(const QVector<double> &magnitude, double spacing)
{
    const int count = magnitude.size();
    const auto first = magnitude.cbegin() + 1;
    const auto peak = std::max_element(first, magnitude.cbegin() + count / 2 + 1);
    return int(peak - magnitude.cbegin()) / (count * spacing);
}

} // namespace

class TestSoundRecording : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordingBecomesTheOriginal_data();
    void recordingBecomesTheOriginal();
    void cancelLeavesEverything_data();
    void cancelLeavesEverything();
    void discardQuestionComesFirst_data();
    void discardQuestionComesFirst();
    void stopsByItselfAtItsLimit();
    void keyboardAlone();
    void meterShowsTheLevel();

private:
    void openWindowWithSignal();
    QAction *action(const char *name) const;
    const Signal &shown(const char *graphName) const;
    void verifyTone(const Signal &recording, double frequency);

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QObject> answers;
    std::unique_ptr<MainWindow> window;
};

void TestSoundRecording::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no sound server: run this test through soundserver.sh --with-microphones");
    folder = std::make_unique<QTemporaryDir>();
    answers = std::make_unique<QObject>();
}

void TestSoundRecording::cleanup()
{
    window.reset();
    QVERIFY(!discardFileDialogAnswers(*answers));
    QFile::remove(windowConfigPath());
}

// The window, showing a ramp of 16 samples opened from "ramp.lore".
void TestSoundRecording::openWindowWithSignal()
{
    writeFreshWindowSettings(folder->filePath("translation"));
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVector<double> xs;
    for (int i = 0; i < 16; ++i)
        xs.append(i);
    const QString path = folder->filePath("ramp.lore");
    QVERIFY(Signal(xs, xs).save(path.toUtf8()));
    answerFileDialog(answers.get(), path);
    action("actionOpen")->trigger();
    QCOMPARE(valuesOf(shown("originalGraph")), xs);
}

QAction *TestSoundRecording::action(const char *name) const
{
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

const Signal &TestSoundRecording::shown(const char *graphName) const
{
    return *window->findChild<DisplaySignalWidget *>(QString::fromLatin1(graphName))
                ->displayedSignal();
}

// A steady sine at `frequency` and the source's level: a fit of that
// frequency explains the whole recording.
void TestSoundRecording::verifyTone(const Signal &recording, double frequency)
{
    const QVector<double> values = valuesOf(recording);
    QVERIFY2(!values.isEmpty(), "nothing was recorded");
    const int rate = int(std::lround(1.0 / recording.spacing));
    const HarmonicFit fit = fitHarmonics(values.constData(), values.size(), frequency, rate, 1);
    const QString found = QStringLiteral("amplitude %1 at %2 Hz, residual %3 of the rms")
                              .arg(fit.amplitude(1)).arg(frequency).arg(fit.residualRms / fit.rms);
    qInfo("%s", qPrintable(found));
    QVERIFY2(std::abs(fit.amplitude(1) / sourceAmplitude - 1.0) <= 0.01, qPrintable(found));
    QVERIFY2(fit.residualRms <= 0.01 * fit.rms, qPrintable(found));
}

void TestSoundRecording::recordingBecomesTheOriginal_data()
{
    QTest::addColumn<QString>("device"); // empty: the one preselected
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("frequency");
    QTest::newRow("default input, 44.1 kHz, 440 Hz") << QString() << 44100 << 440.0;
    QTest::newRow("another input, 48 kHz, 1000 Hz") << QStringLiteral("mic48k") << 48000 << 1000.0;
}

// Record, then Stop: the recording replaces the signal as an opened file
// does, at the input's own rate, x in seconds; its spectrum peaks at the
// source's frequency, at the source's level. The history starts afresh and
// the signal is untitled and unmodified.
void TestSoundRecording::recordingBecomesTheOriginal()
{
    QFETCH(QString, device);
    QFETCH(int, rate);
    QFETCH(double, frequency);
    openWindowWithSignal();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(action("actionRecord")->isEnabled());
    int filtered = 0;
    answerFilterDialog(answers.get(), 3, &filtered);
    action("actionFilterIdealLowPass")->trigger();
    QVERIFY(action("actionUndo")->isEnabled());
    answerSaveChangesQuestion(answers.get(), QMessageBox::Discard);

    QString preselected;
    answerDialog<RecordDialog>(answers.get(), [&](RecordDialog *dialog) {
        auto *devices = dialog->findChild<QComboBox *>(QStringLiteral("deviceBox"));
        preselected = devices->currentText();
        if (!device.isEmpty())
            devices->setCurrentIndex(devices->findText(device));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("recordButton")),
                          Qt::LeftButton);
        QTest::qWait(recordMilliseconds);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("stopButton")),
                          Qt::LeftButton);
    });
    const QString title = window->windowTitle();
    action("actionRecord")->trigger();
    QCOMPARE(preselected, QStringLiteral("mic"));

    const Signal &recording = shown("originalGraph");
    QCOMPARE(recording.spacing, 1.0 / rate);
    QCOMPARE(recording.samples.firstKey(), 0.0);
    const double peak = peakFrequency(valuesOf(shown("magnitudeGraph")),
                                      recording.spacing);
    const double binWidth = 1.0 / (recording.samples.size() * recording.spacing);
    QVERIFY2(std::abs(peak - frequency) <= binWidth,
             qPrintable(QStringLiteral("the spectrum peaks at %1 Hz").arg(peak)));
    verifyTone(recording, frequency);
    QCOMPARE(valuesOf(shown("filteredGraph")), valuesOf(recording));

    QVERIFY(!action("actionUndo")->isEnabled());
    QVERIFY(!window->isWindowModified());
    QVERIFY(window->windowFilePath().isEmpty());
    QCOMPARE(window->windowTitle(), QString(title).replace("ramp.lore", "Untitled"));
    QVERIFY(action("actionSave")->isEnabled());
}

void TestSoundRecording::cancelLeavesEverything_data()
{
    QTest::addColumn<bool>("record"); // before cancelling
    QTest::addColumn<bool>("escape"); // rather than the Cancel button
    QTest::newRow("Cancel before recording") << false << false;
    QTest::newRow("Cancel while recording") << true << false;
    QTest::newRow("Escape while recording") << true << true;
}

// Cancel, or Escape, throws the recording away: the signal, its spectrum,
// its title and its history stay as they were.
void TestSoundRecording::cancelLeavesEverything()
{
    QFETCH(bool, record);
    QFETCH(bool, escape);
    openWindowWithSignal();
    if (QTest::currentTestFailed())
        return;
    const QVector<double> original = valuesOf(shown("originalGraph"));
    const QVector<double> magnitude = valuesOf(shown("magnitudeGraph"));
    const QString title = window->windowTitle();

    bool wasRecording = false;
    answerDialog<RecordDialog>(answers.get(), [&](RecordDialog *dialog) {
        if (record) {
            dialog->findChild<QPushButton *>(QStringLiteral("recordButton"))->click();
            QTest::qWait(recordMilliseconds);
            wasRecording = dialog->findChild<QPushButton *>(QStringLiteral("stopButton"))
                               ->isEnabled();
        }
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")),
                              Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    });
    action("actionRecord")->trigger();
    QCOMPARE(wasRecording, record);

    QCOMPARE(valuesOf(shown("originalGraph")), original);
    QCOMPARE(valuesOf(shown("magnitudeGraph")), magnitude);
    QCOMPARE(window->windowTitle(), title);
    QVERIFY(!action("actionUndo")->isEnabled());
}

void TestSoundRecording::discardQuestionComesFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("dialogOpens");
    QTest::newRow("Discard") << int(QMessageBox::Discard) << true;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
}

// A modified signal is asked about before the dialog opens, as File > Open
// asks; Cancel keeps it and records nothing.
void TestSoundRecording::discardQuestionComesFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, dialogOpens);
    openWindowWithSignal();
    if (QTest::currentTestFailed())
        return;
    int filtered = 0;
    answerFilterDialog(answers.get(), 3, &filtered);
    action("actionFilterIdealLowPass")->trigger();
    QVERIFY(window->isWindowModified());
    const QVector<double> filteredValues = valuesOf(shown("filteredGraph"));

    QString asked;
    answerSaveChangesQuestion(answers.get(), QMessageBox::StandardButton(answer), &asked);
    bool opened = false;
    if (dialogOpens) {
        answerDialog<RecordDialog>(answers.get(), [&opened](RecordDialog *) { opened = true; });
    }
    action("actionRecord")->trigger();
    QVERIFY2(!asked.isEmpty(), "no question was asked");
    QCOMPARE(opened, dialogOpens);
    QVERIFY(window->isWindowModified());
    QCOMPARE(valuesOf(shown("filteredGraph")), filteredValues);
}

// At its length limit the recording stops by itself and is kept, exactly
// that long.
void TestSoundRecording::stopsByItselfAtItsLimit()
{
    const double limit = 0.3; // s
    RecordDialog dialog(nullptr, nullptr, limit);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QPushButton *>(QStringLiteral("recordButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 5000);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const Signal recording = dialog.recording();
    QCOMPARE(recording.samples.size(), int(std::lround(limit * dialog.sampleRate())));
    verifyTone(recording, 440.0);
}

// Tab walks the input, Record and Cancel (Stop is off until recording);
// Enter starts recording, and then, Stop being the default, ends it.
void TestSoundRecording::keyboardAlone()
{
    RecordDialog dialog(nullptr, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *devices = dialog.findChild<QComboBox *>(QStringLiteral("deviceBox"));
    auto *record = dialog.findChild<QPushButton *>(QStringLiteral("recordButton"));
    auto *stop = dialog.findChild<QPushButton *>(QStringLiteral("stopButton"));
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"));
    QCOMPARE(QApplication::focusWidget(), record);
    QVERIFY(record->isDefault());
    for (QWidget *next : std::initializer_list<QWidget *>{cancel, devices, record}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(stop->isEnabled());
    QVERIFY(stop->isDefault());
    QTest::qWait(recordMilliseconds);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    verifyTone(dialog.recording(), 440.0);
}

// While recording, the meter shows the peak of what comes in, in percent of
// full scale, and the time recorded is told. The sine source hands out its
// sound in blocks of two seconds, so the first comes a while after Record.
void TestSoundRecording::meterShowsTheLevel()
{
    RecordDialog dialog(nullptr, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *meter = dialog.findChild<QProgressBar *>(QStringLiteral("levelMeter"));
    auto *status = dialog.findChild<QLabel *>(QStringLiteral("statusLabel"));
    QCOMPARE(meter->value(), 0);
    dialog.findChild<QPushButton *>(QStringLiteral("recordButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(meter->value() > 0, 5000);
    QCOMPARE(meter->value(), int(std::lround(100 * sourceAmplitude)));
    QVERIFY2(status->text().startsWith(QStringLiteral("Recording: ")), qPrintable(status->text()));
    QVERIFY2(status->text().endsWith(QStringLiteral(" s")), qPrintable(status->text()));
    dialog.reject();
}

QTEST_MAIN(TestSoundRecording)
#include "tst_soundrecording.moc"
