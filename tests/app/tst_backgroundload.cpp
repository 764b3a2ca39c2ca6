#include "dialoganswer.h"
#include "displaysignalwidget.h"
#include "filedialoganswer.h"
#include "graphmouse.h"
#include "plottedpoints.h"
#include "mainwindow.h"
#include "sampledsignal.h"
#include "signalfileloader.h"
#include "signalpipeline.h"
#include "statusreadout.h"
#include "windowsettings.h"
#include "workergate.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <memory>

using namespace Lore;

namespace {

const QStringList fileActions = {"actionNew", "actionOpen", "actionOpenPredefined"};
const QStringList filterActions = {
    "actionFilterIdealLowPass",       "actionFilterIdealHighPass",
    "actionFilterBandPass",           "actionFilterGaussianLowPass",
    "actionFilterGaussianHighPass",   "actionFilterButterworthLowPass",
    "actionFilterButterworthHighPass"};

// One "x y" line per sample, at full precision.
QByteArray signalText(int count, double frequency)
{
    QByteArray text = "# test signal\n";
    for (int i = 0; i < count; ++i) {
        const double y = std::sin(frequency * i) + 0.25 * std::cos(0.37 * i * i);
        text += QByteArray::number(i) + ' ' + QByteArray::number(y, 'g', 17) + '\n';
    }
    return text;
}

// The samples of the four graphs, bit for bit, and the window's visible state.
struct WindowState
{
    QVector<QVector<double>> keys;
    QVector<QVector<double>> values;
    QString title;
    QString summary;
    bool undo = false;
    bool redo = false;
    QVector<bool> fileActions;
    QVector<bool> filterActions;

    bool operator==(const WindowState &other) const
    {
        return keys == other.keys && values == other.values && title == other.title
            && summary == other.summary && undo == other.undo && redo == other.redo
            && fileActions == other.fileActions && filterActions == other.filterActions;
    }
};

} // namespace

class TestBackgroundLoad : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void longFileLoadsAsASynchronousLoadDoes();
    void cancelLeavesTheWindowAsItWas();
    void progressReachesTheDialog();
    void failedLongLoadWarnsAsBefore();
    void loadsShareOneLastingWorker();
    void longRevertAnalysesOnTheWorker_data();
    void longRevertAnalysesOnTheWorker();

private:
    void makeWindow();
    template<typename T>
    T *child(const char *name) const;
    QAction *action(const QString &name) const;
    DisplaySignalWidget *graph(const char *name) const { return child<DisplaySignalWidget>(name); }
    SignalFileLoader *loader() const { return child<SignalFileLoader>("signalFileLoader"); }
    QString writeFile(const QString &name, const QByteArray &content) const;
    void openFile(const QString &path);
    WindowState windowState() const;
    void compareShownCopies(const SignalPipeline &reference);

    QObject dialogAnswers;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
};

void TestBackgroundLoad::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    writeFreshWindowSettings(folder->filePath("translation"));
}

void TestBackgroundLoad::cleanup()
{
    const bool answerLeft = discardFileDialogAnswers(dialogAnswers);
    window.reset();
    QFile::remove(windowConfigPath());
    folder.reset();
    QVERIFY2(!answerLeft, "a file dialog answer was left unused");
}

void TestBackgroundLoad::makeWindow()
{
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

template<typename T>
T *TestBackgroundLoad::child(const char *name) const
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

QAction *TestBackgroundLoad::action(const QString &name) const
{
    return child<QAction>(name.toLatin1().constData());
}

QString TestBackgroundLoad::writeFile(const QString &name, const QByteArray &content) const
{
    const QString path = folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestBackgroundLoad::openFile(const QString &path)
{
    answerFileDialog(&dialogAnswers, path);
    action("actionOpen")->trigger();
}

WindowState TestBackgroundLoad::windowState() const
{
    WindowState state;
    for (const char *name : {"originalGraph", "magnitudeGraph", "phaseGraph", "filteredGraph"}) {
        const Signal *shown = graph(name)->displayedSignal();
        state.keys.append(shown ? shown->samples.keyVector() : QVector<double>());
        state.values.append(shown ? shown->samples.valueVector() : QVector<double>());
    }
    state.title = window->windowTitle();
    state.summary = child<QLabel>("statusSignalLabel")->text();
    state.undo = action("actionUndo")->isEnabled();
    state.redo = action("actionRedo")->isEnabled();
    for (const QString &name : fileActions)
        state.fileActions.append(action(name)->isEnabled());
    for (const QString &name : filterActions)
        state.filterActions.append(action(name)->isEnabled());
    return state;
}

// The periodic copies the four graphs show, in their signals and in their
// plotted points, are the extensions of `reference`'s signals, and the
// default views show some.
void TestBackgroundLoad::compareShownCopies(const SignalPipeline &reference)
{
    const QVector<QPair<const char *, Signal>> references = {
        {"originalGraph", reference.original()}, {"magnitudeGraph", reference.magnitude()},
        {"phaseGraph", reference.phase()}, {"filteredGraph", reference.filtered()}};
    for (const auto &shown : references) {
        const Signal &signal = *graph(shown.first)->displayedSignal();
        QVERIFY2(signal.leftPeriods + signal.rightPeriods > 0, shown.first);
        Signal expected = shown.second;
        for (int block = 0; block < signal.leftPeriods; ++block)
            expected.extendLeft();
        for (int block = 0; block < signal.rightPeriods; ++block)
            expected.extendRight();
        QVERIFY2(signal.keys == expected.keys, shown.first);
        QVERIFY2(signal.values == expected.values, shown.first);
        const QCustomPlot *plot = graph(shown.first)->customPlot();
        const PlottedPoints points = plottedPoints(plot->graph(plot->graphCount() - 1));
        QVERIFY2(points.first == expected.keys, shown.first);
        QVERIFY2(points.second == expected.values, shown.first);
    }
}

// A file long enough for the worker opens through File > Open and shows
// exactly what the pipeline's synchronous load of the same file gives; while
// it loads, nothing else can bring in a signal.
void TestBackgroundLoad::longFileLoadsAsASynchronousLoadDoes()
{
    const QByteArray text = signalText(70000, 0.01);
    QVERIFY(text.size() >= SignalFileLoader::backgroundBytes);
    const QString path = writeFile("long.txt", text);
    makeWindow();
    WorkerGate gate;

    openFile(path);
    QTRY_VERIFY(loader()->isRunning());
    QTRY_VERIFY(gate.isHeld());
    for (const QString &name : fileActions)
        QVERIFY2(!action(name)->isEnabled(), qPrintable(name));
    QVERIFY(!graph("originalGraph")->displayedSignal()
            || graph("originalGraph")->displayedSignal()->samples.isEmpty());
    gate.open();
    QTRY_VERIFY(!loader()->isRunning());

    SignalPipeline reference;
    QVERIFY(reference.load(path.toUtf8()));
    QCOMPARE(graph("originalGraph")->displayedSignal()->samples, reference.original().samples);
    QCOMPARE(graph("magnitudeGraph")->displayedSignal()->samples, reference.magnitude().samples);
    QCOMPARE(graph("phaseGraph")->displayedSignal()->samples, reference.phase().samples);
    QCOMPARE(graph("filteredGraph")->displayedSignal()->samples, reference.filtered().samples);
    compareShownCopies(reference);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(child<QLabel>("statusSignalLabel")->text(), signalSummary(70000, 1.0));
    for (const QString &name : fileActions + filterActions)
        QVERIFY2(action(name)->isEnabled(), qPrintable(name));
    QVERIFY(!action("actionUndo")->isEnabled());
    QVERIFY(!window->findChild<QMessageBox *>());
}

// Cancel, clicked on the progress dialog while the worker is busy, leaves the
// signal, the spectrum, the history and every command as they were.
void TestBackgroundLoad::cancelLeavesTheWindowAsItWas()
{
    makeWindow();
    openFile(writeFile("short.txt", signalText(16, 0.7)));
    // A drag on the magnitude graph: one undo step to keep.
    QCustomPlot *magnitudePlot = graph("magnitudeGraph")->customPlot();
    const double grabbed = graph("magnitudeGraph")->displayedSignal()->samples.value(2);
    GraphMouse::drag(magnitudePlot, GraphMouse::pixelAt(magnitudePlot, 2, grabbed),
                     GraphMouse::pixelAt(magnitudePlot, 2, grabbed + 0.5));
    QVERIFY(action("actionUndo")->isEnabled());
    const WindowState before = windowState();

    WorkerGate gate;
    // The drag is given up for the long file, which is then cancelled.
    answerSaveChangesQuestion(this, QMessageBox::Discard);
    openFile(writeFile("long.txt", signalText(70000, 0.02)));
    QTRY_VERIFY(gate.isHeld());
    QProgressDialog *progress = nullptr;
    QTRY_VERIFY((progress = window->findChild<QProgressDialog *>()) && progress->isVisible());
    QCOMPARE(progress->windowModality(), Qt::WindowModal);
    auto *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!progress->isVisible());
    gate.open();
    QTRY_VERIFY(!loader()->isRunning());
    QCOMPARE(loader()->status().error, SignalFileError::Cancelled);

    QVERIFY(windowState() == before);
    QVERIFY(!window->findChild<QMessageBox *>());
    QTRY_VERIFY(!window->findChild<QProgressDialog *>());
    // Undo still takes back the drag made before.
    action("actionUndo")->trigger();
    QCOMPARE(graph("magnitudeGraph")->displayedSignal()->samples.value(2), grabbed);
}

// The dialog follows the parsing: when the worker is held after the last
// line, the bar stands where the bytes parsed before put it.
void TestBackgroundLoad::progressReachesTheDialog()
{
    const QByteArray text = signalText(70000, 0.03);
    const QString path = writeFile("long.txt", text);
    makeWindow();
    WorkerGate gate;

    openFile(path);
    QTRY_VERIFY(gate.isHeld());
    QProgressDialog *progress = nullptr;
    QTRY_VERIFY((progress = window->findChild<QProgressDialog *>()) && progress->isVisible());
    // Reports at the first line, about every mebibyte after it and at the
    // end; the one before the end, past the first mebibyte, has reached the
    // bar, which parsing fills to 90.
    const int least = static_cast<int>((qint64(1) << 20) * 90 / text.size());
    QVERIFY(least > 0);
    QTRY_VERIFY2(progress->value() >= least && progress->value() < 90,
                 qPrintable(QString::number(progress->value())));
    QCOMPARE(progress->labelText(), QString("Opening \"long.txt\"..."));
    QPushButton *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QString("Cancel"));
    QVERIFY(gate.reports >= 2);
    gate.open();
    QTRY_VERIFY(!loader()->isRunning());
    QCOMPARE(graph("originalGraph")->displayedSignal()->samples.size(), 70000);
}

// A long file with a bad line gives the warning a short one gives, naming
// the line, and changes nothing.
void TestBackgroundLoad::failedLongLoadWarnsAsBefore()
{
    makeWindow();
    openFile(writeFile("short.txt", signalText(16, 0.7)));
    const WindowState before = windowState();

    QByteArray text = signalText(70000, 0.01);
    text += "not a number\n";
    const QString path = writeFile("bad.txt", text);
    openFile(path);
    QTRY_VERIFY(!loader()->isRunning());
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = window->findChild<QMessageBox *>()) && box->isVisible());
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QVERIFY2(box->text().contains(QDir::toNativeSeparators(path)), qPrintable(box->text()));
    QVERIFY2(box->text().contains("line 70002"), qPrintable(box->text()));
    QVERIFY(windowState() == before);
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!window->findChild<QMessageBox *>());
}

namespace {

// Progress reports seen on the calling thread, since it started.
int reportsOnThisThread()
{
    thread_local int reports = 0;
    return ++reports;
}

} // namespace

// Every long load runs on the same worker thread, whose transform plans
// outlive a load, a window closed in the middle of one included; each window
// shows the file it opened last.
void TestBackgroundLoad::loadsShareOneLastingWorker()
{
    // A worker of its own for each load would count its own reports only.
    std::atomic<int> reports{0};
    std::atomic<int> mostOnOneThread{0};
    const auto countReports = [&reports, &mostOnOneThread](qint64, qint64) {
        ++reports;
        mostOnOneThread = std::max(mostOnOneThread.load(), reportsOnThisThread());
    };
    SignalFileLoader::setWorkerHook(countReports);
    makeWindow();
    openFile(writeFile("first.txt", signalText(70000, 0.01)));
    QTRY_VERIFY(!loader()->isRunning());
    openFile(writeFile("second.txt", signalText(80000, 0.02)));
    QTRY_VERIFY(!loader()->isRunning());
    QCOMPARE(graph("originalGraph")->displayedSignal()->samples.size(), 80000);
    const int twoLoads = reports;

    {
        WorkerGate gate;
        openFile(writeFile("third.txt", signalText(90000, 0.03)));
        QTRY_VERIFY(gate.isHeld());
        // Let go of the worker; the window closes before its load ends.
        gate.open();
        QVERIFY(loader()->isRunning());
        window.reset();
    }
    SignalFileLoader::setWorkerHook(countReports);
    makeWindow();
    openFile(folder->filePath("first.txt"));
    QTRY_VERIFY(!loader()->isRunning());
    SignalFileLoader::setWorkerHook({});
    QCOMPARE(graph("originalGraph")->displayedSignal()->samples.size(), 70000);
    QVERIFY(reports > twoLoads);
    // The third load's reports went to the gate's hook, which counts none.
    QCOMPARE(mostOnOneThread.load(), reports.load());
}

void TestBackgroundLoad::longRevertAnalysesOnTheWorker_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("completed") << false;
    QTest::newRow("cancelled") << true;
}

// Revert to original on a signal long enough for the worker analyses it
// there behind the progress dialog, the window unchanged meanwhile. Once
// done it shows the original's own spectrum with no step to undo; after
// Cancel everything is as it was, the undo history included.
void TestBackgroundLoad::longRevertAnalysesOnTheWorker()
{
    QFETCH(bool, cancel);
    const int count = SignalFileLoader::backgroundSamples;
    const QString path = writeFile("long.txt", signalText(count, 0.01));
    makeWindow();
    openFile(path);
    QTRY_VERIFY(!loader()->isRunning());
    QCOMPARE(graph("originalGraph")->displayedSignal()->samples.size(), count);
    // A drag on the magnitude graph, zoomed in on the first harmonics: one
    // undo step, and a filtered signal of its own.
    QCustomPlot *magnitudePlot = graph("magnitudeGraph")->customPlot();
    magnitudePlot->xAxis->setRange(-0.5, 15.5);
    magnitudePlot->replot();
    const double grabbed = graph("magnitudeGraph")->displayedSignal()->samples.value(2);
    GraphMouse::drag(magnitudePlot, GraphMouse::pixelAt(magnitudePlot, 2, grabbed),
                     GraphMouse::pixelAt(magnitudePlot, 2, grabbed + 0.5));
    QVERIFY(action("actionUndo")->isEnabled());
    const WindowState before = windowState();
    QVERIFY(before.values[3] != before.values[0]);

    WorkerGate gate;
    answerSaveChangesQuestion(this, QMessageBox::Discard); // Revert gives the drag up
    action("actionRevertToOriginal")->trigger();
    QVERIFY(loader()->isRunning());
    QTRY_VERIFY(gate.isHeld());
    QVERIFY(windowState().values == before.values);
    for (const QString &name : fileActions + QStringList{"actionRevertToOriginal"})
        QVERIFY2(!action(name)->isEnabled(), qPrintable(name));
    QProgressDialog *progress = nullptr;
    QTRY_VERIFY((progress = window->findChild<QProgressDialog *>()) && progress->isVisible());
    QCOMPARE(progress->labelText(), QString("Analysing the signal..."));
    if (cancel) {
        auto *button = progress->findChild<QPushButton *>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    gate.open();
    QTRY_VERIFY(!loader()->isRunning());
    QTRY_VERIFY(!window->findChild<QProgressDialog *>());
    QVERIFY(action("actionRevertToOriginal")->isEnabled());

    if (cancel) {
        QVERIFY(windowState() == before);
        action("actionUndo")->trigger();
        QCOMPARE(graph("magnitudeGraph")->displayedSignal()->samples.value(2), grabbed);
        return;
    }
    SignalPipeline reference;
    QVERIFY(reference.load(path.toUtf8()));
    const WindowState after = windowState();
    QCOMPARE(after.values[1], reference.magnitude().samples.valueVector());
    QCOMPARE(after.values[2], reference.phase().samples.valueVector());
    QCOMPARE(after.values[3], before.values[0]);
    QCOMPARE(after.values[0], before.values[0]);
    QVERIFY(!after.undo && !after.redo);
    QCOMPARE(after.fileActions, before.fileActions);
    QCOMPARE(after.filterActions, before.filterActions);
    QCOMPARE(after.title, before.title);
    compareShownCopies(reference);
}

QTEST_MAIN(TestBackgroundLoad)
#include "tst_backgroundload.moc"
