#include "dialoganswer.h"
#include "displaysignalwidget.h"
#include "filedialoganswer.h"
#include "mainwindow.h"
#include "recorddialog.h"
#include "sampledsignal.h"
#include "windowsettings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Sound > Record… without an audio input: soundserver.sh --without-devices
// starts a private PulseAudio daemon with neither a sink nor a source, and
// --unreachable names a server that is not there. Either way the dialog says
// that nothing can be recorded.

using namespace Lore;

class TestRecordingWithoutInput : public QObject
{
    Q_OBJECT

private slots:
    void noInputIsTold();
};

// The dialog tells why, offers no input, cannot record, and Enter (Cancel)
// closes it with the signal as it was.
void TestRecordingWithoutInput::noInputIsTold()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no sound server: run this test through soundserver.sh --without-devices");
    QTemporaryDir folder;
    writeFreshWindowSettings(folder.filePath("translation"));
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString path = folder.filePath("signal.lore");
    QVERIFY(Signal({0, 1, 2, 3}, {1, -1, 1, -1}).save(path.toUtf8()));
    QObject answers;
    answerFileDialog(&answers, path);
    window.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
    const auto *original = window.findChild<DisplaySignalWidget *>(QStringLiteral("originalGraph"));
    const QVector<double> values = original->displayedSignal()->samples.valueVector();
    QCOMPARE(values, QVector<double>({1, -1, 1, -1}));

    QString told;
    bool recordEnabled = true;
    bool cancelIsDefault = false;
    int inputs = -1;
    answerDialog<RecordDialog>(&answers, [&](RecordDialog *dialog) {
        told = dialog->findChild<QLabel *>(QStringLiteral("statusLabel"))->text();
        recordEnabled = dialog->findChild<QPushButton *>(QStringLiteral("recordButton"))->isEnabled();
        cancelIsDefault = dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->isDefault();
        inputs = dialog->findChild<QComboBox *>(QStringLiteral("deviceBox"))->count();
        QTest::keyClick(dialog, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    window.findChild<QAction *>(QStringLiteral("actionRecord"))->trigger();
    QCOMPARE(told, QStringLiteral("No audio input device: nothing can be recorded."));
    QVERIFY(!recordEnabled);
    QVERIFY(cancelIsDefault);
    QCOMPARE(inputs, 0);
    QCOMPARE(original->displayedSignal()->samples.valueVector(), values);
    QVERIFY(!discardFileDialogAnswers(answers));
}

QTEST_MAIN(TestRecordingWithoutInput)
#include "tst_recordingwithoutinput.moc"
