#include "dialoganswer.h"
#include "displaysignalwidget.h"
#include "filedialoganswer.h"
#include "graphmouse.h"
#include "mainwindow.h"
#include "predefinedsignalsdialog.h"
#include "recentfiles.h"
#include "recoveredwork.h"
#include "recoverystore.h"
#include "recoverywriter.h"
#include "spectrum.h"
#include "threadgate.h"
#include "windowsettings.h"
#include "workrecovery.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QUrl>
#include <QtTest>

#include <cstring>
#include <memory>
#include <thread>

using namespace Lore;

namespace {

const QVector<double> firstSignal = {0.1, 1.0 / 3.0, 0.001, -0.5, 0.75, 0.0, -1.0, 0.25};
const QVector<double> secondSignal = {1.0, 0.0, -1.0, 0.0, 1.0, 0.0};

QByteArray signalText(const QVector<double> &ys)
{
    QByteArray text;
    for (int i = 0; i < ys.size(); ++i)
        text += QByteArray::number(i) + ' ' + QByteArray::number(ys[i], 'g', 17) + '\n';
    return text;
}

QVector<double> valuesOf(const Signal *signal)
{
    return signal ? signal->samples.valueVector() : QVector<double>();
}

bool sameBits(const QVector<double> &a, const QVector<double> &b)
{
    return a.size() == b.size()
        && std::memcmp(a.constData(), b.constData(), sizeof(double) * std::size_t(a.size())) == 0;
}

QString recoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/recovery");
}

QStringList recoveryCopies()
{
    return QDir(recoveryFolder()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

} // namespace

class TestUnsavedWork : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void titleNamesTheFileAndMarksChanges();
    void commandsAskBeforeDiscarding_data();
    void commandsAskBeforeDiscarding();
    void saveAnswerSavesFirst_data();
    void saveAnswerSavesFirst();
    void unmodifiedSignalGoesWithoutAQuestion();
    void recentFilesAndTheLastFolder();
    void saveOriginalKeepsTheSpectrumEditsUnsaved();
    void modifiedSignalIsKeptForRecovery();
    void closingWaitsForTheCopyAndRemovesIt();
    void recoveryBringsBackTheWorkExactly();
    void runningProgramKeepsItsCopy();
    void damagedCopyIsMovedAside();

private:
    MainWindow *makeWindow();
    QAction *action(const QString &name) const;
    DisplaySignalWidget *graph(const char *name) const;
    QString writeSignal(const QString &name, const QVector<double> &ys) const;
    void openThroughTheMenu(const QString &path);
    void dragMagnitudePoint(double key, double newValue);
    bool runCommand(const QString &command, const QString &otherFile);

    QObject dialogAnswers; // parent of the pending dialog answers
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
};

void TestUnsavedWork::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    writeFreshWindowSettings(folder->filePath("translation"));
    QDir(recoveryFolder()).removeRecursively();
}

void TestUnsavedWork::cleanup()
{
    const bool answerLeft = discardFileDialogAnswers(dialogAnswers);
    window.reset();
    QFile::remove(windowConfigPath());
    QDir(recoveryFolder()).removeRecursively();
    folder.reset();
    QVERIFY2(!answerLeft, "a dialog answer was left unused");
}

MainWindow *TestUnsavedWork::makeWindow()
{
    window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("window not exposed");
    return window.get();
}

QAction *TestUnsavedWork::action(const QString &name) const
{
    return window->findChild<QAction *>(name);
}

DisplaySignalWidget *TestUnsavedWork::graph(const char *name) const
{
    return window->findChild<DisplaySignalWidget *>(QLatin1String(name));
}

QString TestUnsavedWork::writeSignal(const QString &name, const QVector<double> &ys) const
{
    const QString path = folder->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(signalText(ys));
    return path;
}

void TestUnsavedWork::openThroughTheMenu(const QString &path)
{
    answerFileDialog(&dialogAnswers, path);
    action("actionOpen")->trigger();
}

// Grabs the magnitude point at `key` and drags it towards `newValue` with
// the mouse.
void TestUnsavedWork::dragMagnitudePoint(double key, double newValue)
{
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    QCustomPlot *plot = magnitude->customPlot();
    const double value = magnitude->displayedSignal()->samples.value(key);
    GraphMouse::drag(plot, GraphMouse::pixelAt(plot, key, value),
                     GraphMouse::pixelAt(plot, key, newValue));
}

// Runs one of the commands that replace or close the signal shown; true when
// the command went on (the window's signal was replaced or it closed).
bool TestUnsavedWork::runCommand(const QString &command, const QString &otherFile)
{
    const QVector<double> before = valuesOf(graph("magnitudeGraph")->displayedSignal());
    if (command == "new") {
        action("actionNew")->trigger();
        return graph("editModeGraph")->isVisible();
    }
    if (command == "open" || command == "recent") {
        if (command == "open") {
            openThroughTheMenu(otherFile);
        } else {
            QMenu *recent = window->findChild<QMenu *>("menuOpenRecent");
            emit recent->aboutToShow();
            recent->actions().constLast()->trigger(); // the oldest: the other file
        }
        return valuesOf(graph("originalGraph")->displayedSignal()).size() == secondSignal.size();
    }
    if (command == "predefined") {
        bool shown = false;
        answerDialog<PredefinedSignalsDialog>(&dialogAnswers, [&shown](QDialog *dialog) {
            shown = true;
            dialog->reject();
        });
        action("actionOpenPredefined")->trigger();
        if (!shown) // no dialog came: its answer must not wait for one
            discardFileDialogAnswers(dialogAnswers);
        return shown;
    }
    if (command == "drop") {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(otherFile)});
        QWidget *target = window->findChild<QWidget *>("originalSignalLabel");
        QDragEnterEvent enter(QPoint(10, 5), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPoint(10, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QTest::qWait(100); // the file is opened once the drop is over
        return valuesOf(graph("originalGraph")->displayedSignal()).size() == secondSignal.size();
    }
    if (command == "revert") {
        action("actionRevertToOriginal")->trigger();
        return valuesOf(graph("magnitudeGraph")->displayedSignal()) != before;
    }
    if (command == "quit") {
        action("actionExit")->trigger();
        return !window->isVisible();
    }
    return window->close(); // the window's close button
}

// The title names the file, and marks the signal while it differs from what
// was opened or saved: Undo back to that state clears the mark.
void TestUnsavedWork::titleNamesTheFileAndMarksChanges()
{
    makeWindow();
    const QString title = window->windowTitle();
    QVERIFY2(!title.contains("[*]"), qPrintable(title));
    const QString path = writeSignal("ramp.lore", firstSignal);
    openThroughTheMenu(path);
    QCOMPARE(window->windowFilePath(), path);
    QCOMPARE(window->windowTitle(), "ramp.lore[*] - " + title);
    QVERIFY(!window->isWindowModified());

    dragMagnitudePoint(1, 0.05);
    QVERIFY(window->isWindowModified());
    action("actionUndo")->trigger();
    QVERIFY(!window->isWindowModified());
    action("actionRedo")->trigger();
    QVERIFY(window->isWindowModified());

    const QString saved = folder->filePath("saved.lore");
    answerFileDialog(&dialogAnswers, saved);
    action("actionSave")->trigger();
    QVERIFY(QFile::exists(saved));
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->windowFilePath(), saved);
    QCOMPARE(window->windowTitle(), "saved.lore[*] - " + title);
    action("actionUndo")->trigger(); // away from what was saved
    QVERIFY(window->isWindowModified());

    // A drawing is untitled, and modified once anything is drawn.
    answerSaveChangesQuestion(&dialogAnswers, QMessageBox::Discard);
    action("actionNew")->trigger();
    QCOMPARE(window->windowTitle(), "Untitled[*] - " + title);
    QVERIFY(!window->isWindowModified());
    QCustomPlot *canvas = graph("editModeGraph")->customPlot();
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, GraphMouse::plotCentre(canvas));
    QVERIFY(window->isWindowModified());
}

void TestUnsavedWork::commandsAskBeforeDiscarding_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer"); // a QMessageBox::StandardButton
    for (const char *command :
         {"new", "open", "recent", "predefined", "drop", "revert", "quit", "close"}) {
        QTest::addRow("%s, cancel", command) << QString(command) << int(QMessageBox::Cancel);
        QTest::addRow("%s, discard", command) << QString(command) << int(QMessageBox::Discard);
    }
}

// Each command that would lose the drag asks first; Cancel keeps the signal
// as it is, Discard lets the command go on.
void TestUnsavedWork::commandsAskBeforeDiscarding()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    const QString otherFile = writeSignal("other.lore", secondSignal);
    makeWindow();
    openThroughTheMenu(otherFile); // so that Open recent lists it
    openThroughTheMenu(writeSignal("first.lore", firstSignal));
    dragMagnitudePoint(1, 0.05);
    const QVector<double> dragged = valuesOf(graph("magnitudeGraph")->displayedSignal());
    QVERIFY(window->isWindowModified());

    QString asked;
    answerSaveChangesQuestion(&dialogAnswers, QMessageBox::StandardButton(answer), &asked);
    const bool wentOn = runCommand(command, otherFile);
    QCOMPARE(asked, QString("Save changes to the signal?"));
    QCOMPARE(wentOn, answer == QMessageBox::Discard);
    if (!wentOn) {
        QVERIFY(sameBits(valuesOf(graph("magnitudeGraph")->displayedSignal()), dragged));
        QVERIFY(window->isWindowModified());
    }
}

void TestUnsavedWork::saveAnswerSavesFirst_data()
{
    QTest::addColumn<bool>("chooseAFile");
    QTest::newRow("saved") << true;
    QTest::newRow("save cancelled") << false;
}

// Save writes the filtered signal before the command goes on; a save that is
// cancelled abandons the command.
void TestUnsavedWork::saveAnswerSavesFirst()
{
    QFETCH(bool, chooseAFile);
    makeWindow();
    openThroughTheMenu(writeSignal("first.lore", firstSignal));
    dragMagnitudePoint(1, 0.05);
    const QVector<double> filtered = valuesOf(graph("filteredGraph")->displayedSignal());
    const QString saved = folder->filePath("kept.lore");

    // The open dialog comes first, then the question, then the save dialog.
    answerFileDialog(&dialogAnswers, writeSignal("other.lore", secondSignal));
    answerDialog<QMessageBox>(&dialogAnswers, [this, chooseAFile, saved](QMessageBox *box) {
        answerFileDialog(&dialogAnswers, chooseAFile ? saved : QString());
        box->button(QMessageBox::Save)->click();
    });
    action("actionOpen")->trigger();

    QCOMPARE(QFile::exists(saved), chooseAFile);
    const int shownCount = valuesOf(graph("originalGraph")->displayedSignal()).size();
    QCOMPARE(shownCount, chooseAFile ? secondSignal.size() : firstSignal.size());
    QCOMPARE(window->isWindowModified(), !chooseAFile);
    if (chooseAFile) {
        Signal written;
        QVERIFY(written.load(saved.toUtf8()));
        QVERIFY(sameBits(written.samples.valueVector(), filtered));
    }
}

// Nothing to lose, nothing to ask: an unmodified signal, and one brought
// back to its opened state by Undo.
void TestUnsavedWork::unmodifiedSignalGoesWithoutAQuestion()
{
    makeWindow();
    bool asked = false;
    answerDialog<QMessageBox>(&dialogAnswers, [&asked](QMessageBox *box) {
        asked = true;
        box->reject();
    });
    openThroughTheMenu(writeSignal("first.lore", firstSignal));
    dragMagnitudePoint(1, 0.05);
    action("actionUndo")->trigger();
    openThroughTheMenu(writeSignal("other.lore", secondSignal));
    action("actionRevertToOriginal")->trigger();
    QVERIFY(window->close());
    QVERIFY(!asked);
    discardFileDialogAnswers(dialogAnswers); // the question's answer, never needed
}

// Open recent lists the last eight files, newest first, across a restart;
// the file dialogs start in the folder last used.
void TestUnsavedWork::recentFilesAndTheLastFolder()
{
    makeWindow();
    QMenu *recent = window->findChild<QMenu *>("menuOpenRecent");
    QVERIFY(!recent->menuAction()->isEnabled());
    QStringList opened;
    for (int i = 0; i < 9; ++i) {
        opened.prepend(writeSignal(QStringLiteral("signal%1.lore").arg(i), firstSignal));
        openThroughTheMenu(opened.first());
    }
    QVERIFY(recent->menuAction()->isEnabled());

    window.reset();
    makeWindow();
    recent = window->findChild<QMenu *>("menuOpenRecent");
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), RecentFiles::maximumCount);
    for (int i = 0; i < RecentFiles::maximumCount; ++i)
        QCOMPARE(recent->actions().at(i)->toolTip(), QDir::toNativeSeparators(opened.at(i)));
    recent->actions().at(3)->trigger();
    QCOMPARE(window->windowFilePath(), opened.at(3));

    // The save dialog starts where the files were opened, and the open
    // dialog where a file was last saved.
    const QString elsewhere = folder->filePath("elsewhere");
    QDir().mkpath(elsewhere);
    QString startedIn;
    answerDialog<QFileDialog>(&dialogAnswers, [&startedIn, elsewhere](QFileDialog *dialog) {
        startedIn = dialog->directory().absolutePath();
        dialog->findChild<QLineEdit *>("fileNameEdit")->setText(elsewhere + "/saved.lore");
        static_cast<QDialog *>(dialog)->accept();
    });
    action("actionSave")->trigger();
    QCOMPARE(startedIn, QDir(folder->path()).absolutePath());
    QVERIFY(QFile::exists(elsewhere + "/saved.lore"));
    answerDialog<QFileDialog>(&dialogAnswers, [&startedIn](QFileDialog *dialog) {
        startedIn = dialog->directory().absolutePath();
    });
    action("actionOpen")->trigger();
    QCOMPARE(startedIn, QDir(elsewhere).absolutePath());
}

// Save original as writes the original; while the spectrum holds changes of
// its own they stay unsaved.
void TestUnsavedWork::saveOriginalKeepsTheSpectrumEditsUnsaved()
{
    makeWindow();
    openThroughTheMenu(writeSignal("first.lore", firstSignal));
    QCOMPARE(action("actionSaveOriginal")->text(), QString("Save original as…"));
    dragMagnitudePoint(1, 0.05);
    const QString original = folder->filePath("original.lore");
    answerFileDialog(&dialogAnswers, original);
    action("actionSaveOriginal")->trigger();
    Signal written;
    QVERIFY(written.load(original.toUtf8()));
    QVERIFY(sameBits(written.samples.valueVector(), firstSignal));
    QVERIFY(window->isWindowModified());

    action("actionUndo")->trigger(); // the spectrum is the original's own again
    const QString again = folder->filePath("again.lore");
    answerFileDialog(&dialogAnswers, again);
    action("actionSaveOriginal")->trigger();
    QVERIFY(QFile::exists(again));
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->windowFilePath(), again);
}

// A copy appears a moment after a change, holds the work exactly and goes
// once the signal is unmodified again.
void TestUnsavedWork::modifiedSignalIsKeptForRecovery()
{
    makeWindow();
    const QString path = writeSignal("first.lore", firstSignal);
    openThroughTheMenu(path);
    QTest::qWait(WorkRecovery::keepDelayMs + 200);
    QVERIFY(recoveryCopies().isEmpty()); // nothing to keep yet

    dragMagnitudePoint(1, 0.05);
    QTRY_COMPARE_WITH_TIMEOUT(recoveryCopies().size(), 1, 2 * WorkRecovery::keepDelayMs);
    QFile copy(recoveryFolder() + "/" + recoveryCopies().constFirst());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const std::optional<RecoveredWork> kept = readRecoveryFileContent(copy.readAll());
    QVERIFY(kept);
    QCOMPARE(kept->sourcePath, path);
    QVERIFY(sameBits(valuesOf(&kept->document.original), firstSignal));
    QVERIFY(sameBits(valuesOf(&kept->document.magnitude),
                     valuesOf(graph("magnitudeGraph")->displayedSignal())));
    QVERIFY(sameBits(valuesOf(&kept->document.phase),
                     valuesOf(graph("phaseGraph")->displayedSignal())));

    // Removed on the worker that writes the copies, a moment later.
    action("actionUndo")->trigger();
    QTRY_VERIFY(recoveryCopies().isEmpty());
}

// The copy is written while the window goes on; closing the window while
// it is written waits for the write and then removes the copy, so that a
// clean end leaves nothing behind.
void TestUnsavedWork::closingWaitsForTheCopyAndRemovesIt()
{
    ThreadGate gate;
    RecoveryWriter::setWorkerHook([&gate] { gate.pass(); });
    // Should a check fail, the window and its worker go before the gate.
    const auto windowFirst = qScopeGuard([this, &gate] {
        gate.open();
        window.reset();
        RecoveryWriter::setWorkerHook({});
    });
    makeWindow();
    openThroughTheMenu(writeSignal("first.lore", firstSignal));
    dragMagnitudePoint(1, 0.05);
    // The window's thread runs this test: it went on with the write held.
    QTRY_VERIFY_WITH_TIMEOUT(gate.isHeld(), 2 * WorkRecovery::keepDelayMs);
    QVERIFY(recoveryCopies().isEmpty());

    QString asked;
    answerSaveChangesQuestion(&dialogAnswers, QMessageBox::Discard, &asked);
    // Opened from another thread while the window closes.
    std::thread opener([&gate] {
        QThread::msleep(100);
        gate.open();
    });
    const bool closed = window->close();
    const int requestsDoneAtClose = gate.passes;
    const QStringList copiesAtClose = recoveryCopies();
    opener.join();

    QVERIFY(closed);
    QCOMPARE(asked, QString("Save changes to the signal?"));
    QCOMPARE(requestsDoneAtClose, 2); // the write, then the removal
    QCOMPARE(copiesAtClose, QStringList());
}

// The work of a program that ended unsaved is offered at start; Recover
// brings back the original, the spectrum and the filtered signal bit for bit.
void TestUnsavedWork::recoveryBringsBackTheWorkExactly()
{
    RecoveredWork work;
    work.document.original = Signal({0, 1, 2, 3, 4, 5, 6, 7}, firstSignal);
    analyse(work.document.original, work.document.magnitude, work.document.phase);
    work.document.magnitude.setValueAt(2, 0.123456789);
    work.document.magnitude.setValueAt(6, 0.123456789);
    work.sourcePath = folder->filePath("lost.lore");
    work.keptAt = QDateTime::currentDateTimeUtc();
    QVERIFY(QDir().mkpath(recoveryFolder()));
    QFile orphan(recoveryFolder() + "/crashed.recovery");
    QVERIFY(orphan.open(QIODevice::WriteOnly));
    orphan.write(recoveryFileContent(work));
    orphan.close();

    SignalPipeline reference;
    reference.restore(work.document);

    makeWindow();
    QString question;
    answerDialog<QMessageBox>(&dialogAnswers, [&question](QMessageBox *box) {
        question = box->windowTitle() + ": " + box->text();
        box->findChild<QPushButton *>("recoverButton")->click();
    });
    window->offerRecovery();
    QVERIFY2(question.startsWith("Recover unsaved work: Wavelore ended before"),
             qPrintable(question));
    QVERIFY2(question.contains(work.sourcePath), qPrintable(question));
    QVERIFY(sameBits(valuesOf(graph("originalGraph")->displayedSignal()), firstSignal));
    QVERIFY(sameBits(valuesOf(graph("magnitudeGraph")->displayedSignal()),
                     valuesOf(&work.document.magnitude)));
    QVERIFY(sameBits(valuesOf(graph("phaseGraph")->displayedSignal()),
                     valuesOf(&work.document.phase)));
    QVERIFY(sameBits(valuesOf(graph("filteredGraph")->displayedSignal()),
                     valuesOf(&reference.filtered())));
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->windowFilePath(), work.sourcePath);
    // The old copy went; the work is kept as this window's own.
    QVERIFY(!QFile::exists(orphan.fileName()));
    QCOMPARE(recoveryCopies().size(), 1);
}

// A second window (a second running program, as far as the lock knows) is
// not offered the first one's copy, which stays.
void TestUnsavedWork::runningProgramKeepsItsCopy()
{
    makeWindow();
    openThroughTheMenu(writeSignal("first.lore", firstSignal));
    dragMagnitudePoint(1, 0.05);
    QTRY_COMPARE_WITH_TIMEOUT(recoveryCopies().size(), 1, 2 * WorkRecovery::keepDelayMs);

    bool asked = false;
    answerDialog<QMessageBox>(&dialogAnswers, [&asked](QMessageBox *box) {
        asked = true;
        box->reject();
    });
    {
        MainWindow second;
        second.offerRecovery();
    }
    QTest::qWait(100);
    QVERIFY(!asked);
    discardFileDialogAnswers(dialogAnswers);
    QCOMPARE(recoveryCopies().size(), 1);
}

// A copy that cannot be read is refused with a warning and moved aside; the
// window stays as it was.
void TestUnsavedWork::damagedCopyIsMovedAside()
{
    QVERIFY(QDir().mkpath(recoveryFolder()));
    const QString damaged = recoveryFolder() + "/damaged.recovery";
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(recoveryFileContent(RecoveredWork()).left(40));
    file.close();

    makeWindow();
    window->offerRecovery();
    auto *warning = window->findChild<QMessageBox *>();
    QVERIFY(warning);
    QVERIFY2(warning->text().contains(damaged), qPrintable(warning->text()));
    QVERIFY2(warning->text().contains(damaged + ".damaged"), qPrintable(warning->text()));
    QVERIFY(!QFile::exists(damaged));
    QVERIFY(QFile::exists(damaged + ".damaged"));
    QVERIFY(!graph("originalGraph")->displayedSignal()
            || graph("originalGraph")->displayedSignal()->samples.isEmpty());
    warning->button(QMessageBox::Ok)->click();
}

QTEST_MAIN(TestUnsavedWork)
#include "tst_unsavedwork.moc"
