/*
 * Measures the first opening of a signal file, and the first drag in its magnitude graph, in a
 * process of its own. In the parent, freshOpen starts a child per iteration, combines the figures
 * that come back as JSON, publishes them as counters and keeps them in the map behind measured().
 * In the child, runFreshOpenChild shows the window, opens the file, drags and answers with its
 * figures. printFreshOpenGoals reads that map, so it has to be called after the benchmarks, in the
 * same process.
 */
#include "freshopenbench.h"

#include "childprocessrun.h"
#include "displaysignalwidget.h"
#include "mainwindow.h"
#include "sampledsignal.h"
#include "signalfileloader.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMouseEvent>
#include <QTimer>
#include <qcustomplot.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace LoreBench {

namespace {

// The file's path follows directly after the equals sign, in the same argument.
const char childFlag[] = "--fresh_open_child=";
// Moves after the first one, so a whole drag makes laterDragSteps + 1 moves.
constexpr int laterDragSteps = 4;

// What one child measured, in milliseconds and megabytes.
struct FreshOpenFigures
{
    double openWallMs = 0.0;
    // Counts all threads of the process, so it can exceed the wall time when work runs in
    // parallel.
    double openCpuMs = 0.0;
    double firstDragMs = 0.0;
    double laterDragMs = 0.0;
    double peakMegabytes = 0.0;
};

// A reading means little by itself; callers subtract two of them. A clock at 2 s and 500,000,000
// ns gives 2000 + 500 = 2500 ms.
double cpuMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // ru_maxrss is in KiB
}

// Opens `path` through File > Open, answering the dialog as a user would,
// until the window is painted; the open's clocks start at the dialog's accept.
void openThroughDialog(Lore::MainWindow &window, const QString &path, FreshOpenFigures &figures)
{
    auto *loader = window.findChild<Lore::SignalFileLoader *>();
    QEventLoop loaded;
    QObject::connect(loader, &Lore::SignalFileLoader::finished, &loaded, &QEventLoop::quit);
    QElapsedTimer wall;
    double cpuStart = 0.0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is answered, so that the clocks are started once and no second
        // dialog is answered.
        answer.stop();
        dialog->selectFile(path);
        wall.start();
        cpuStart = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        // QFileDialog makes accept() protected; through QDialog it is public, and the virtual call
        // still reaches the file dialog's own version.
        static_cast<QDialog *>(dialog)->accept();
    });
    // The timer has to be running before the action is triggered: it polls every millisecond until
    // a file dialog is the active modal widget, then answers it from within the event loop.
    answer.start(1);
    window.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
    // A quit() that arrives before exec() has no effect, so the loop is entered only while the
    // loader still runs; otherwise it could wait for a signal that has already passed.
    if (loader->isRunning())
        loaded.exec();
    // Pending events are handled first, then repaint() paints at once instead of queueing a paint
    // event, so the clocks below include the painting.
    QCoreApplication::processEvents();
    window.repaint();
    figures.openWallMs = wall.nsecsElapsed() * 1e-6;
    figures.openCpuMs = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
}

// Delivers the event directly and then handles what it queued, so that a caller timing this call
// also times that follow-up work. A move has no button of its own; `held` tells which buttons are
// down, and is empty for the release.
void sendMouse(QWidget *plot, QEvent::Type type, QPoint pixel, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pixel, plot->mapToGlobal(pixel), button, held, Qt::NoModifier);
    QApplication::sendEvent(plot, &event);
    QCoreApplication::processEvents();
}

// Drags the first harmonic of the magnitude graph up and down by a few
// pixels, zoomed in on it as a user picking it out would be. False when the
// press grabbed nothing (the steps would pan the view).
bool dragFirstHarmonic(Lore::MainWindow &window, FreshOpenFigures &figures)
{
    auto *graph = window.findChild<Lore::DisplaySignalWidget *>(QStringLiteral("magnitudeGraph"));
    QCustomPlot *plot = graph->customPlot();
    // Shows 32 whole keys, 0 to 31, with half a key of margin at both ends. The replot comes
    // before the pixel positions are computed, so that they match the view on screen.
    plot->xAxis->setRange(-0.5, 31.5);
    plot->replot();
    QCoreApplication::processEvents();
    // The caller has already checked that a signal with at least two samples is displayed.
    const double value = graph->displayedSignal()->samples.value(1.0);
    const QPoint grab(qRound(plot->xAxis->coordToPixel(1.0)),
                      qRound(plot->yAxis->coordToPixel(value)));
    int edits = 0;
    QObject::connect(graph, &Lore::DisplaySignalWidget::needUpdateFiltered, [&edits] { ++edits; });
    sendMouse(plot, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    for (int step = 0; step <= laterDragSteps; ++step) {
        // The thread's clock is read here, so work done on other threads is left out, unlike in
        // the figures of the open.
        const double start = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        // The offset alternates between 4 pixels up (steps 0, 2, 4) and 8 pixels up (steps 1, 3),
        // so that every move differs in position from the one before.
        sendMouse(plot, QEvent::MouseMove, grab + QPoint(0, -4 - 4 * (step % 2)), Qt::LeftButton);
        const double spent = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - start;
        // The first step is kept apart from the rest. Each later step adds its share of the mean:
        // four steps of 20 ms add 5 ms each and end at 20 ms.
        if (step == 0)
            figures.firstDragMs = spent;
        else
            figures.laterDragMs += spent / laterDragSteps;
    }
    sendMouse(plot, QEvent::MouseButtonRelease, grab, Qt::NoButton);
    // One edit is expected per move, so with four later steps the count must be exactly five.
    return edits == laterDragSteps + 1;
}

// These keys are read by fromJson and also become the counter names in the benchmark's output, so
// renaming one cuts the link to figures saved by earlier runs.
QJsonObject toJson(const FreshOpenFigures &figures)
{
    return {{"open_wall_ms", figures.openWallMs},     {"open_cpu_ms", figures.openCpuMs},
            {"first_drag_ms", figures.firstDragMs},   {"later_drag_ms", figures.laterDragMs},
            {"peak_MB", figures.peakMegabytes}};
}

// A key that is missing or holds no number reads as 0.
FreshOpenFigures fromJson(const QJsonObject &object)
{
    FreshOpenFigures figures;
    figures.openWallMs = object.value(QStringLiteral("open_wall_ms")).toDouble();
    figures.openCpuMs = object.value(QStringLiteral("open_cpu_ms")).toDouble();
    figures.firstDragMs = object.value(QStringLiteral("first_drag_ms")).toDouble();
    figures.laterDragMs = object.value(QStringLiteral("later_drag_ms")).toDouble();
    figures.peakMegabytes = object.value(QStringLiteral("peak_MB")).toDouble();
    return figures;
}

// The figures of the rows that ran, by length: the mean of the times and
// the largest peak over the iterations.
QMap<int, FreshOpenFigures> &measured()
{
    // The static map outlives the benchmark functions, which lets the goals be printed after the
    // rows have finished.
    static QMap<int, FreshOpenFigures> figures;
    return figures;
}

// Runs one child per iteration under a time limit that applies to that child alone. A failed child
// marks the row as an error and ends the loop, yet the figures of iterations completed before it
// are still averaged.
void freshOpen(benchmark::State &state, const std::function<QString(int)> &signalFile,
               int length, int timeoutMs)
{
    const QString path = signalFile(length);
    FreshOpenFigures total;
    int runs = 0;
    for (auto _ : state) {
        ChildProcessRun child({QString::fromLatin1(childFlag) + path});
        if (!child.run(timeoutMs)) {
            state.SkipWithError(qPrintable(child.error()));
            break;
        }
        const FreshOpenFigures figures = fromJson(child.reply());
        // The library expects seconds: an open of 1500 ms is reported as 1.5. The rows are
        // registered with UseManualTime, so this value is their time.
        state.SetIterationTime(figures.openWallMs * 1e-3);
        total.openWallMs += figures.openWallMs;
        total.openCpuMs += figures.openCpuMs;
        total.firstDragMs += figures.firstDragMs;
        total.laterDragMs += figures.laterDragMs;
        total.peakMegabytes = std::max(total.peakMegabytes, figures.peakMegabytes);
        ++runs;
    }
    // Leaving here avoids a division by zero and keeps the length out of the map, so the goal
    // table shows "-" for it.
    if (runs == 0)
        return;
    // Times become means over the completed runs; the peak is already the maximum and is not
    // divided.
    FreshOpenFigures &mean = measured()[length];
    mean = total;
    mean.openWallMs /= runs;
    mean.openCpuMs /= runs;
    mean.firstDragMs /= runs;
    mean.laterDragMs /= runs;
    const QJsonObject counters = toJson(mean);
    for (auto it = counters.begin(); it != counters.end(); ++it)
        state.counters[it.key().toStdString()] = it.value().toDouble();
}

// The figures of the "fresh open" rows in an earlier run's JSON output.
QMap<int, FreshOpenFigures> readBaselineFigures(const QString &path)
{
    QMap<int, FreshOpenFigures> figures;
    QFile file(path);
    // Without a readable file the map stays empty, as it does for text that is not valid JSON, and
    // the "before" column shows "-".
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return figures;
    const QJsonArray runs = QJsonDocument::fromJson(file.readAll())
                                .object()
                                .value(QStringLiteral("benchmarks"))
                                .toArray();
    for (const QJsonValue &value : runs) {
        const QJsonObject run = value.toObject();
        // The library appends its settings to the name, as in "fresh
        // open/1048576/iterations:3/manual_time", so the length is taken from the second part
        // rather than from the end.
        const QStringList name = run.value(QStringLiteral("name")).toString().split('/');
        // Counters stand beside the name in the run's own object, so fromJson can read that object
        // as it is.
        if (name.size() >= 2 && name.constFirst() == QLatin1String("fresh open"))
            figures[name.at(1).toInt()] = fromJson(run);
    }
    return figures;
}

// One row of the goal table: a figure at one length, and the largest value that still meets the
// goal.
struct FreshOpenGoal
{
    const char *what;
    int length;
    // A pointer to member selects the figure, so one loop can handle times and memory alike.
    double FreshOpenFigures::*figure;
    double limit;
    const char *unit;
};

// Gives "-" for a length without figures, otherwise one decimal and the unit: 412.34 becomes
// "412.3 ms".
QString shown(const QMap<int, FreshOpenFigures> &figures, const FreshOpenGoal &goal)
{
    if (!figures.contains(goal.length))
        return QStringLiteral("-");
    return QStringLiteral("%1 %2").arg(figures.value(goal.length).*goal.figure, 0, 'f', 1)
        .arg(QString::fromLatin1(goal.unit));
}

} // namespace

bool isFreshOpenChild(int argc, char **argv)
{
    // The comparison stops at the flag's length, so whatever path follows it is accepted.
    return argc > 1 && std::strncmp(argv[1], childFlag, std::strlen(childFlag)) == 0;
}

int runFreshOpenChild(int argc, char **argv)
{
    // Relies on isFreshOpenChild having returned true, since argv[1] is used directly. The path is
    // copied before QApplication is built, because that may remove arguments it recognises from
    // argv.
    const QString path = QString::fromLocal8Bit(argv[1] + std::strlen(childFlag));
    QApplication application(argc, argv);
    FreshOpenFigures figures;
    Lore::MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    openThroughDialog(window, path, figures);
    const auto *shownSignal =
        window.findChild<Lore::DisplaySignalWidget *>(QStringLiteral("magnitudeGraph"))
            ->displayedSignal();
    // The drag takes hold of harmonic 1, which needs at least two samples. The exit code 1 makes
    // run() fail in the parent, and the message reaches the parent's error channel.
    if (!shownSignal || shownSignal->samples.size() < 2) {
        std::fprintf(stderr, "the child opened no signal from %s\n", qPrintable(path));
        return 1;
    }
    if (!dragFirstHarmonic(window, figures)) {
        std::fprintf(stderr, "the child's press grabbed no point\n");
        return 1;
    }
    // Read after the drag, so the peak covers the open and all the drag steps.
    figures.peakMegabytes = peakMegabytes();
    ChildProcessRun::answer(toJson(figures));
    return 0;
}

void registerFreshOpenBenchmarks(bool longOpen, const std::function<QString(int)> &signalFile)
{
    // The name must keep the form "fresh open/<length>", which readBaselineFigures takes apart.
    // The last two numbers are the length and the child's time limit in milliseconds.
    benchmark::RegisterBenchmark("fresh open/1048576", freshOpen, signalFile, 1048576, 120000)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    if (longOpen) {
        benchmark::RegisterBenchmark("fresh open/10000000", freshOpen, signalFile, 10000000,
                                     600000)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
}

void printFreshOpenGoals(const QString &baselinePath)
{
    const QMap<int, FreshOpenFigures> before = readBaselineFigures(baselinePath);
    const QMap<int, FreshOpenFigures> &now = measured();
    // Each length has to match a registered row to be filled in; the rows for 10,000,000 stay at
    // "-" when the long open was not registered.
    const FreshOpenGoal goals[] = {
        {"open until painted (wall)", 1048576, &FreshOpenFigures::openWallMs, 500.0, "ms"},
        {"first drag step (GUI CPU)", 1048576, &FreshOpenFigures::firstDragMs, 50.0, "ms"},
        {"later drag step (GUI CPU)", 1048576, &FreshOpenFigures::laterDragMs, 150.0, "ms"},
        {"peak resident memory", 1048576, &FreshOpenFigures::peakMegabytes, 300.0, "MB"},
        {"open until painted (wall)", 10000000, &FreshOpenFigures::openWallMs, 4000.0, "ms"},
        {"first drag step (GUI CPU)", 10000000, &FreshOpenFigures::firstDragMs, 1000.0, "ms"},
        {"later drag step (GUI CPU)", 10000000, &FreshOpenFigures::laterDragMs, 500.0, "ms"},
        {"peak resident memory", 10000000, &FreshOpenFigures::peakMegabytes, 2048.0, "MB"},
    };
    std::printf("\n%-48s %12s %12s %12s %s\n", "fresh process, first open", "before", "now",
                "goal", "met");
    for (const FreshOpenGoal &goal : goals) {
        const QString what = QStringLiteral("%1, N = %2").arg(QString::fromLatin1(goal.what))
                                 .arg(goal.length);
        const QString limit = QStringLiteral("<= %1 %2").arg(goal.limit)
                                  .arg(QString::fromLatin1(goal.unit));
        // Judged on this run's figures alone, with the limit included: exactly 500 ms meets a goal
        // of 500.
        const char *met = !now.contains(goal.length)                       ? "-"
                          : now.value(goal.length).*goal.figure <= goal.limit ? "yes"
                                                                              : "no";
        std::printf("%-48s %12s %12s %12s %s\n", qPrintable(what),
                    qPrintable(shown(before, goal)), qPrintable(shown(now, goal)),
                    qPrintable(limit), met);
    }
}

} // namespace LoreBench
