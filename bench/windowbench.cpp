// The real main window offscreen, timed as the user meets it: one step of a
// drag on the magnitude graph, one step of the mouse hovering over it, one
// paint of the spiral view, opening a long signal file and a three-minute
// sound until the window is painted, and the analysis and synthesis of a
// drag step beside the floor of two FFTW transforms (real-to-complex and back, FFTW_MEASURE plans made
// before the timed loop) plus the polar conversion between them.
//
// CPU time of the GUI thread, the thread the benchmarks run on. A step is the
// mouse event and everything the event loop then runs for it (queued replots,
// the spiral's repaint and the window's paint).
//
// After the run a table compares each goal with the figure measured; with
// --window_baseline=<file> (a JSON file this program wrote before through
// --benchmark_out=<file> --benchmark_out_format=json) it shows the figures of
// that earlier run beside them. A second table shows the steps again at
// device pixel ratios 1.5 and 2, run in child processes (screenratioruns.h).

#include "displaysignalwidget.h"
#include "dragstepwork.h"
#include "fourierspiralwidget.h"
#include "freshopenbench.h"
#include "mainwindow.h"
#include "sampledsignal.h"
#include "screenratioruns.h"
#include "signalfileloader.h"
#include "soundchanneldialog.h"
#include "spectrum.h"

#include <sndfile.h>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<int> windowLengths = {32, 4096, 65536, 1048576};
constexpr int openedLength = 1048576;
// Opened only on request (--window_long_open).
constexpr int longOpenedLength = 10000000;
// Three minutes of CD sound, two channels.
constexpr int soundRate = 44100; // Hz
constexpr int soundFrames = 3 * 60 * soundRate;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QByteArray signalText(int length)
{
    std::mt19937_64 generator(static_cast<unsigned>(length));
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    QByteArray text = "# benchmark signal\n";
    text.reserve(length * 26);
    for (int i = 0; i < length; ++i) {
        const double y = std::cos(0.01 * i) + 0.5 * uniform(generator);
        text += QByteArray::number(i) + ' ' + QByteArray::number(y, 'g', 17) + '\n';
    }
    return text;
}

QString signalFile(int length)
{
    const QString path = folder().filePath(QStringLiteral("signal-%1.txt").arg(length));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(signalText(length));
    }
    return path;
}

// A 16-bit stereo WAV of soundFrames frames: a chord with some noise, its
// channels different.
QString soundFile()
{
    const QString path = folder().filePath(QStringLiteral("sound-%1.wav").arg(soundFrames));
    if (QFile::exists(path))
        return path;
    SF_INFO info{};
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    info.samplerate = soundRate;
    info.channels = 2;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        qFatal("cannot write %s: %s", qPrintable(path), sf_strerror(nullptr));
    std::mt19937_64 generator(soundFrames);
    std::uniform_real_distribution<double> noise(-0.05, 0.05);
    std::vector<double> block(2 * 4096);
    for (int start = 0; start < soundFrames; start += 4096) {
        const int count = std::min(4096, soundFrames - start);
        for (int i = 0; i < count; ++i) {
            const double t = double(start + i) / soundRate;
            block[2 * i] = 0.4 * std::sin(2 * M_PI * 220.0 * t) + noise(generator);
            block[2 * i + 1] = 0.3 * std::sin(2 * M_PI * 330.0 * t) + noise(generator);
        }
        sf_writef_double(file, block.data(), count);
    }
    sf_close(file);
    return path;
}

// Answers the next file dialog with `path`, as a user typing it would.
void answerFileDialog(QObject *owner, const QString &path)
{
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (dialog->selectedFiles() != QStringList(path)) {
            if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                field->setText(path);
            return;
        }
        timer->stop();
        timer->deleteLater();
        static_cast<QDialog *>(dialog)->accept();
    });
    timer->start(1);
}

// Accepts the next question which channel of a sound to open as it stands:
// the mix of all channels.
void acceptChannelQuestion(QObject *owner)
{
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto *dialog = qobject_cast<Lore::SoundChannelDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        dialog->accept();
    });
    timer->start(1);
}

void runEventLoop()
{
    QCoreApplication::processEvents();
}

// Runs the event loop until a file the window reads on its worker thread is
// shown. The loop sleeps between events, as the application's own does:
// QCoreApplication::processEvents() with a time limit would spin and bill
// the waiting to the process.
void waitForLoad(Lore::MainWindow *window)
{
    auto *loader = window->findChild<Lore::SignalFileLoader *>();
    if (loader && loader->isRunning()) {
        QEventLoop loop;
        QObject::connect(loader, &Lore::SignalFileLoader::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    runEventLoop();
}

// A shown main window with a signal of `length` samples.
struct Window
{
    std::unique_ptr<Lore::MainWindow> window;
    QObject answers;

    explicit Window(int length, bool normalized = true)
        : window(std::make_unique<Lore::MainWindow>())
    {
        window->show();
        runEventLoop();
        open(length);
        window->findChild<QCheckBox *>(QStringLiteral("normalizedCheckBox"))
            ->setChecked(normalized);
        runEventLoop();
    }

    void open(int length)
    {
        answerFileDialog(&answers, signalFile(length));
        window->findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
        waitForLoad(window.get());
        window->repaint();
    }

    Lore::DisplaySignalWidget *magnitude() const
    {
        return window->findChild<Lore::DisplaySignalWidget *>(QStringLiteral("magnitudeGraph"));
    }
};

QPoint pixelOf(const QCustomPlot *plot, double key, double value)
{
    return QPoint(qRound(plot->xAxis->coordToPixel(key)), qRound(plot->yAxis->coordToPixel(value)));
}

void sendMove(QWidget *plot, QPoint pixel, Qt::MouseButtons held)
{
    QMouseEvent event(QEvent::MouseMove, pixel, plot->mapToGlobal(pixel), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(plot, &event);
    runEventLoop();
}

void sendButton(QWidget *plot, QEvent::Type type, QPoint pixel)
{
    QMouseEvent event(type, pixel, plot->mapToGlobal(pixel), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(plot, &event);
    runEventLoop();
}

// Zooms the magnitude graph in on the first harmonics, as a user does before
// picking one point out of thousands, and presses on the first harmonic.
// A press that grabbed nothing would pan the view instead, so `edits` counts
// the steps that reached the filtered signal.
QPoint pressFirstHarmonic(Window &window, int *edits)
{
    Lore::DisplaySignalWidget *graph = window.magnitude();
    QCustomPlot *plot = graph->customPlot();
    plot->xAxis->setRange(-0.5, 31.5);
    plot->replot();
    runEventLoop();
    const double value = graph->displayedSignal()->samples.value(1.0);
    const QPoint grab = pixelOf(plot, 1.0, value);
    sendButton(plot, QEvent::MouseButtonPress, grab);
    QObject::connect(graph, &Lore::DisplaySignalWidget::needUpdateFiltered, [edits] { ++*edits; });
    return grab;
}

// Moves the grabbed first harmonic up and down by a few pixels, one step per
// iteration. The first step after opening pays once for what later steps
// reuse (working buffers of the window's thread, the graphs' own copies of
// points shared until the first edit); it is taken before the timed loop and
// timed by firstDragStep.
void dragStep(benchmark::State &state, int length, bool normalized)
{
    Window window(length, normalized);
    QCustomPlot *plot = window.magnitude()->customPlot();
    int edits = 0;
    const QPoint grab = pressFirstHarmonic(window, &edits);
    int step = 0;
    sendMove(plot, grab + QPoint(0, -4), Qt::LeftButton);
    ++step;
    for (auto _ : state) {
        sendMove(plot, grab + QPoint(0, -4 - 4 * (step % 2)), Qt::LeftButton);
        ++step;
    }
    sendButton(plot, QEvent::MouseButtonRelease, grab);
    if (edits != step)
        state.SkipWithError("the press grabbed no point: the steps panned the view");
}

// The first drag step after a signal is opened, a new window each iteration.
void firstDragStep(benchmark::State &state, int length)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>(length);
        QCustomPlot *plot = window->magnitude()->customPlot();
        int edits = 0;
        const QPoint grab = pressFirstHarmonic(*window, &edits);
        state.ResumeTiming();
        sendMove(plot, grab + QPoint(0, -4), Qt::LeftButton);
        state.PauseTiming();
        sendButton(plot, QEvent::MouseButtonRelease, grab);
        window.reset();
        runEventLoop();
        if (edits != 1)
            state.SkipWithError("the press grabbed no point: the step panned the view");
        state.ResumeTiming();
    }
}

// Moves the mouse back and forth between two neighbouring samples.
void hoverStep(benchmark::State &state, int length, bool normalized)
{
    Window window(length, normalized);
    Lore::DisplaySignalWidget *graph = window.magnitude();
    QCustomPlot *plot = graph->customPlot();
    const Lore::Signal *shown = graph->displayedSignal();
    const QPoint first = pixelOf(plot, 2.0, shown->samples.value(2.0));
    const QPoint second = pixelOf(plot, 3.0, shown->samples.value(3.0));
    int step = 0;
    for (auto _ : state) {
        sendMove(plot, step % 2 == 0 ? first : second, Qt::NoButton);
        ++step;
    }
}

// A paint of the spiral view. Repainted unchanged, the view draws what it
// worked out for the previous paint; `fresh` changes the phase a little before
// every paint (nothing a normalized view shows), so each paint works it all out.
void spiralPaint(benchmark::State &state, int length, double omega, double magnitude,
                 bool normalized, bool fresh)
{
    Lore::FourierSpiralWidget view;
    view.resize(470, 270);
    view.setNormalized(normalized);
    view.setSampleCount(static_cast<unsigned>(length));
    view.setSelection(omega, magnitude, 0.3, std::abs(magnitude), static_cast<unsigned>(length));
    // As on the screen: device pixels of the screen's ratio.
    const qreal ratio = qApp->devicePixelRatio();
    QImage image(QSize(470, 270) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    int paints = 0;
    for (auto _ : state) {
        if (fresh) {
            view.setSelection(omega, magnitude, paints % 2 == 0 ? 0.3 : 0.3 + 1e-9,
                              std::abs(magnitude), static_cast<unsigned>(length));
        }
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
        ++paints;
    }
}

// File > Open of `path` in a fresh window until it is painted; a sound of
// several channels is opened with its mix (`asksChannel`).
void openAndPaint(benchmark::State &state, const QString &path, bool asksChannel)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Lore::MainWindow>();
        window->show();
        runEventLoop();
        QObject answers;
        state.ResumeTiming();
        answerFileDialog(&answers, path);
        if (asksChannel)
            acceptChannelQuestion(&answers);
        window->findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
        waitForLoad(window.get());
        window->repaint();
        state.PauseTiming();
        window.reset();
        runEventLoop();
        state.ResumeTiming();
    }
}

void openFile(benchmark::State &state, int length)
{
    openAndPaint(state, signalFile(length), false);
}

void openSound(benchmark::State &state)
{
    openAndPaint(state, soundFile(), true);
}

std::string name(const char *what, int length, const char *mode = nullptr)
{
    std::string text = std::string(what) + "/" + std::to_string(length);
    if (mode)
        text += std::string("/") + mode;
    return text;
}

void registerBenchmarks(bool longOpen)
{
    for (const int length : windowLengths) {
        for (const bool normalized : {true, false}) {
            const char *mode = normalized ? "normalized" : "actual";
            benchmark::RegisterBenchmark(name("drag step", length, mode).c_str(), dragStep, length,
                                         normalized)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(name("hover step", length, mode).c_str(), hoverStep,
                                         length, normalized)
                ->Unit(benchmark::kMillisecond);
        }
        for (const bool fresh : {false, true}) {
            benchmark::RegisterBenchmark(
                name("spiral paint", length, fresh ? "omega 3, fresh" : "omega 3").c_str(),
                spiralPaint, length, 3.0, 1.0, true, fresh)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(
                name("spiral paint", length, fresh ? "omega N/2, fresh" : "omega N/2").c_str(),
                spiralPaint, length, length / 2.0, 1.0, true, fresh)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const int length : {32, 65536}) {
        for (const bool fresh : {false, true}) {
            benchmark::RegisterBenchmark(
                name("spiral paint", length, fresh ? "magnitude 1e15, fresh" : "magnitude 1e15")
                    .c_str(),
                spiralPaint, length, 5.0, 1e15, false, fresh)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark(name("first drag step", openedLength).c_str(), firstDragStep,
                                 openedLength)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    // The file is read and analysed on the window's worker thread: the CPU
    // time of the whole process counts.
    benchmark::RegisterBenchmark(name("open file", openedLength).c_str(), openFile, openedLength)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Iterations(2);
    benchmark::RegisterBenchmark(name("open file", 4096).c_str(), openFile, 4096)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Iterations(5);
    // Writing the file alone takes a while, and one open many seconds.
    if (longOpen) {
        benchmark::RegisterBenchmark(name("open file", longOpenedLength).c_str(), openFile,
                                     longOpenedLength)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark(name("open stereo WAV, mix", soundFrames).c_str(), openSound)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Iterations(2);
    LoreBench::registerFreshOpenBenchmarks(longOpen, signalFile);
    benchmark::RegisterBenchmark(name("analyse+synthesise", openedLength).c_str(),
                                 LoreBench::timeAnalyseSynthesise, openedLength)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(name("fftw floor", openedLength).c_str(),
                                 LoreBench::timeAnalyseSynthesiseFftw, openedLength)
        ->Unit(benchmark::kMillisecond);
}

double millisecondsPer(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return 1e-6;
    case benchmark::kMicrosecond:
        return 1e-3;
    case benchmark::kMillisecond:
        return 1.0;
    case benchmark::kSecond:
        return 1e3;
    }
    return 1.0;
}

// A run's name without the settings the library appends to it
// ("/iterations:2", "/min_time:0.050", ...) and the clock it reads
// ("/process_time"), as the goals name it.
QString goalName(const QString &runName)
{
    static const QRegularExpression setting(
        QStringLiteral("/([a-z_]+:[^/]*|process_time|real_time|manual_time)(?=/|$)"));
    return QString(runName).remove(setting);
}

// CPU milliseconds per iteration of every benchmark run, by name.
class FigureCollector : public benchmark::ConsoleReporter
{
public:
    QMap<QString, double> figures;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                figures[goalName(QString::fromStdString(run.benchmark_name()))] =
                    run.GetAdjustedCPUTime() * millisecondsPer(run.time_unit);
        }
    }
};

// CPU milliseconds per iteration from a JSON file written by an earlier run.
QMap<QString, double> readBaseline(const QString &path)
{
    QMap<QString, double> figures;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the baseline %s\n", qPrintable(path));
        return figures;
    }
    const QJsonArray runs = QJsonDocument::fromJson(file.readAll())
                                .object()
                                .value(QStringLiteral("benchmarks"))
                                .toArray();
    const QMap<QString, double> toMilliseconds{{"ns", 1e-6}, {"us", 1e-3}, {"ms", 1.0}, {"s", 1e3}};
    for (const QJsonValue &value : runs) {
        const QJsonObject run = value.toObject();
        if (run.value(QStringLiteral("run_type")).toString() != QLatin1String("iteration"))
            continue;
        figures[goalName(run.value(QStringLiteral("name")).toString())] =
            run.value(QStringLiteral("cpu_time")).toDouble()
            * toMilliseconds.value(run.value(QStringLiteral("time_unit")).toString(), 1.0);
    }
    return figures;
}

struct Goal
{
    QString what;
    QStringList benchmarks; // the worst of them counts
    double limit;           // milliseconds; with a floor, a multiple of it
    QString floor;          // benchmark the limit multiplies, or empty
};

QString figure(const QMap<QString, double> &figures, const QStringList &names)
{
    double worst = -1.0;
    for (const QString &benchmarkName : names) {
        if (!figures.contains(benchmarkName))
            return QStringLiteral("-");
        worst = std::max(worst, figures.value(benchmarkName));
    }
    return QString::number(worst, 'f', worst < 10.0 ? 2 : 1) + QStringLiteral(" ms");
}

void printGoals(const QMap<QString, double> &now, const QMap<QString, double> &before)
{
    const auto both = [](const char *what, int length) {
        return QStringList{QString::fromStdString(name(what, length, "normalized")),
                           QString::fromStdString(name(what, length, "actual"))};
    };
    // Worst of the unchanged repaint and the fresh paint.
    const auto paint = [](int length) {
        QStringList names;
        for (const char *mode : {"omega 3", "omega N/2", "omega 3, fresh", "omega N/2, fresh"})
            names.append(QString::fromStdString(name("spiral paint", length, mode)));
        return names;
    };
    const QString analysis = QString::fromStdString(name("analyse+synthesise", openedLength));
    const QString floor = QString::fromStdString(name("fftw floor", openedLength));
    const QVector<Goal> goals{
        {"drag step, N = 32", both("drag step", 32), 4.0, {}},
        {"drag step, N = 4096", both("drag step", 4096), 4.0, {}},
        {"drag step, N = 65,536", both("drag step", 65536), 16.0, {}},
        {"drag step, N = 1,048,576", both("drag step", 1048576), 150.0, {}},
        {"hover step, N = 4096", both("hover step", 4096), 4.0, {}},
        {"hover step, N = 65,536", both("hover step", 65536), 16.0, {}},
        {"spiral paint, N = 32", paint(32), 3.0, {}},
        {"spiral paint, N = 4096", paint(4096), 3.0, {}},
        {"spiral paint, N = 65,536", paint(65536), 3.0, {}},
        {"spiral paint, N = 1,048,576", paint(1048576), 3.0, {}},
        {"spiral paint, magnitude 1e15",
         {QString::fromStdString(name("spiral paint", 32, "magnitude 1e15")),
          QString::fromStdString(name("spiral paint", 65536, "magnitude 1e15")),
          QString::fromStdString(name("spiral paint", 32, "magnitude 1e15, fresh")),
          QString::fromStdString(name("spiral paint", 65536, "magnitude 1e15, fresh"))},
         3.0,
         {}},
        {"open 1,048,576 samples until painted",
         {QString::fromStdString(name("open file", openedLength))},
         1500.0,
         {}},
        {"open 10,000,000 samples until painted",
         {QString::fromStdString(name("open file", longOpenedLength))},
         15000.0,
         {}},
        {"open 3 min 44.1 kHz stereo WAV (mix)",
         {QString::fromStdString(name("open stereo WAV, mix", soundFrames))},
         3000.0,
         {}},
        {"analyse + synthesise, N = 1,048,576", {analysis}, 2.0, floor},
    };

    std::printf("\n%-40s %14s %14s %20s %s\n", "goal (CPU time, worst mode)", "before", "now",
                "goal", "met");
    for (const Goal &goal : goals) {
        QString limit = QStringLiteral("<= %1 ms").arg(goal.limit);
        bool met = false;
        const QString nowText = figure(now, goal.benchmarks);
        if (goal.floor.isEmpty()) {
            double worst = 0.0;
            for (const QString &benchmarkName : goal.benchmarks)
                worst = std::max(worst, now.value(benchmarkName, qInf()));
            met = worst <= goal.limit;
        } else if (now.contains(goal.floor) && now.contains(goal.benchmarks.constFirst())) {
            const double floorTime = now.value(goal.floor);
            limit = QStringLiteral("<= %1 x %2 ms").arg(goal.limit).arg(floorTime, 0, 'f', 1);
            met = now.value(goal.benchmarks.constFirst()) <= goal.limit * floorTime;
        }
        std::printf("%-40s %14s %14s %20s %s\n", qPrintable(goal.what),
                    qPrintable(figure(before, goal.benchmarks)), qPrintable(nowText),
                    qPrintable(limit), nowText == QLatin1String("-") ? "-" : met ? "yes" : "no");
    }
    // Paid once per opened signal (see firstDragStep): shown beside the goals.
    const QStringList first{QString::fromStdString(name("first drag step", openedLength))};
    std::printf("%-40s %14s %14s %20s\n", "first drag step, N = 1,048,576",
                qPrintable(figure(before, first)), qPrintable(figure(now, first)), "once per signal");
}

} // namespace

int main(int argc, char **argv)
{
    if (LoreBench::isFreshOpenChild(argc, argv))
        return LoreBench::runFreshOpenChild(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QString baselinePath;
    bool longOpen = false;
    std::vector<char *> arguments;
    for (int i = 0; i < argc; ++i) {
        const char *prefix = "--window_baseline=";
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            baselinePath = QString::fromLocal8Bit(argv[i] + std::strlen(prefix));
        else if (std::strcmp(argv[i], "--window_long_open") == 0)
            longOpen = true;
        else
            arguments.push_back(argv[i]);
    }
    LoreBench::ScreenRatioRuns screenRatios(arguments);
    int count = static_cast<int>(arguments.size());
    QApplication application(count, arguments.data());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return EXIT_FAILURE;
    registerBenchmarks(longOpen);
    FigureCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    screenRatios.run(QCoreApplication::applicationFilePath(), readBaseline);
    const QMap<QString, double> before =
        baselinePath.isEmpty() ? QMap<QString, double>() : readBaseline(baselinePath);
    if (!screenRatios.isChild()) {
        printGoals(collector.figures, before);
        LoreBench::printFreshOpenGoals(baselinePath);
    }
    screenRatios.printTable(collector.figures);
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
