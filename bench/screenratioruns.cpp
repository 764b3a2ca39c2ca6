/*
 * Repeats a chosen part of the window benchmark at other screen scales and tabulates the results
 * against fixed limits. The constructor takes its own options out of the argument list, so it has
 * to run before the benchmark library parses that list. run() then starts one child process at a
 * time and stores the figures read from its JSON file under the ratio. printTable() looks them up
 * by run name and sets them beside the caller's own figures, so it belongs after run(). In a child
 * process both methods return at once.
 */
#include "screenratioruns.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace LoreBench {

namespace {

const char ratiosPrefix[] = "--window_ratios=";
const char filterPrefix[] = "--window_ratio_filter=";
const char childFlag[] = "--window_ratio_child";

// The steps measured per ratio: what a scaled screen makes dearer.
const char defaultFilter[] = "^(drag step/|hover step/(32|4096|65536)/|open file/4096/|"
                             "spiral paint/(32|4096|65536)/omega)";

// Expects `argument` to begin with `prefix`; the constructor checks this with strncmp first.
QString valueOf(const char *argument, const char *prefix)
{
    return QString::fromLocal8Bit(argument + std::strlen(prefix));
}

// One line of the table. The names in `runs` must equal the keys of the figure maps exactly, or
// the line shows a dash.
struct Row
{
    QString what;
    QStringList runs; // the worst of them counts
    double limit;     // milliseconds, at every ratio
};

// For "drag step" and 32 this gives "drag step/32/normalized" and "drag step/32/actual".
QStringList bothModes(const QString &what, int length)
{
    const QString stem = what + QStringLiteral("/%1/").arg(length);
    return {stem + QStringLiteral("normalized"), stem + QStringLiteral("actual")};
}

QStringList spiralPaints(int length)
{
    QStringList names;
    // The slash in "omega N/2" is part of the run's name, not a separator added here.
    for (const char *mode : {"omega 3", "omega N/2", "omega 3, fresh", "omega N/2, fresh"})
        names.append(QStringLiteral("spiral paint/%1/%2").arg(length).arg(QLatin1String(mode)));
    return names;
}

QVector<Row> rows()
{
    return {
        {QStringLiteral("drag step, N = 32"), bothModes(QStringLiteral("drag step"), 32), 4.0},
        {QStringLiteral("drag step, N = 4096"), bothModes(QStringLiteral("drag step"), 4096), 4.0},
        {QStringLiteral("drag step, N = 65,536"), bothModes(QStringLiteral("drag step"), 65536),
         16.0},
        {QStringLiteral("drag step, N = 1,048,576"),
         bothModes(QStringLiteral("drag step"), 1048576), 150.0},
        {QStringLiteral("hover step, N = 32"), bothModes(QStringLiteral("hover step"), 32), 4.0},
        {QStringLiteral("hover step, N = 4096"), bothModes(QStringLiteral("hover step"), 4096),
         4.0},
        {QStringLiteral("hover step, N = 65,536"), bothModes(QStringLiteral("hover step"), 65536),
         16.0},
        {QStringLiteral("spiral paint, N = 32"), spiralPaints(32), 3.0},
        {QStringLiteral("spiral paint, N = 4096"), spiralPaints(4096), 3.0},
        {QStringLiteral("spiral paint, N = 65,536"), spiralPaints(65536), 3.0},
        {QStringLiteral("open 4096 samples until painted"), {QStringLiteral("open file/4096")},
         60.0},
    };
}

// The worst figure of `names`, or a negative number when one is missing.
double worst(const QMap<QString, double> &figures, const QStringList &names)
{
    double result = -1.0;
    for (const QString &name : names) {
        // A maximum over only some of the runs could look better than the step is, so one gap
        // voids the whole figure.
        if (!figures.contains(name))
            return -1.0;
        result = std::max(result, figures.value(name));
    }
    return result;
}

// Two decimals below 10 ms, one from there on: 3.456 gives "3.46 ms", 12.34 gives "12.3 ms".
QString shown(double milliseconds)
{
    if (milliseconds < 0.0)
        return QStringLiteral("-");
    return QString::number(milliseconds, 'f', milliseconds < 10.0 ? 2 : 1)
           + QStringLiteral(" ms");
}

} // namespace

ScreenRatioRuns::ScreenRatioRuns(std::vector<char *> &arguments)
    : ratios{1.5, 2.0}
    , filter(QString::fromLatin1(defaultFilter))
{
    std::vector<char *> kept;
    for (char *argument : arguments) {
        if (std::strcmp(argument, childFlag) == 0) {
            child = true;
        } else if (std::strncmp(argument, ratiosPrefix, std::strlen(ratiosPrefix)) == 0) {
            // A given list replaces the defaults instead of adding to them. An empty one leaves no
            // ratios, so no child starts and no table is printed.
            ratios.clear();
            const QString list = valueOf(argument, ratiosPrefix);
            for (const QString &ratio : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
                ratios.append(ratio.toDouble());
        } else if (std::strncmp(argument, filterPrefix, std::strlen(filterPrefix)) == 0) {
            filter = valueOf(argument, filterPrefix);
        } else {
            kept.push_back(argument);
        }
    }
    // The program name matches no option and so stays first, where QApplication and the benchmark
    // library expect it.
    arguments = kept;
}

void ScreenRatioRuns::run(const QString &program, const FigureReader &readFigures)
{
    // Without this a child would start children in turn, without end.
    if (child)
        return;
    // Deleted with its files on return, so each JSON file is read inside the loop.
    QTemporaryDir folder;
    for (const double ratio : ratios) {
        const QString scale = QString::number(ratio);
        const QString out = folder.filePath(QStringLiteral("ratio-%1.json").arg(scale));
        std::printf("\nDevice pixel ratio %s (QT_SCALE_FACTOR=%s), in a child process:\n",
                    qPrintable(scale), qPrintable(scale));
        // The child writes straight to the same output; a heading still in this process's buffer
        // would appear after the child's lines.
        std::fflush(stdout);
        QProcess process;
        // Starts from this process's environment, so the platform plugin chosen in main() carries
        // over to the child.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, {QString::fromLatin1(childFlag),
                                QStringLiteral("--benchmark_filter=") + filter,
                                QStringLiteral("--benchmark_out=") + out,
                                QStringLiteral("--benchmark_out_format=json")});
        // Waits without a time limit. A failed run is reported and the loop goes on to the next
        // ratio.
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            std::fprintf(stderr, "the run at ratio %s failed\n", qPrintable(scale));
        figuresByRatio[ratio] = readFigures(out);
    }
}

void ScreenRatioRuns::printTable(const QMap<QString, double> &figures) const
{
    if (child || ratios.isEmpty())
        return;
    std::printf("\n%-36s %12s", "per device pixel ratio (worst mode)", "ratio 1");
    for (const double ratio : ratios)
        std::printf(" %12s", qPrintable(QStringLiteral("ratio %1").arg(ratio)));
    std::printf(" %12s %s\n", "goal", "met");
    for (const Row &row : rows()) {
        // The braces make a list holding one figure, that of ratio 1; the others follow in the
        // order of `ratios`, matching the header.
        QVector<double> perRatio{worst(figures, row.runs)};
        for (const double ratio : ratios)
            perRatio.append(worst(figuresByRatio.value(ratio), row.runs));
        std::printf("%-36s", qPrintable(row.what));
        bool measured = true;
        bool met = true;
        for (const double figure : perRatio) {
            std::printf(" %12s", qPrintable(shown(figure)));
            // A missing figure is -1 and would pass the limit below, so `measured` is tracked
            // apart and decides first: one gap at any ratio prints "-" instead of yes or no.
            measured = measured && figure >= 0.0;
            met = met && figure <= row.limit;
        }
        std::printf(" %12s %s\n", qPrintable(QStringLiteral("<= %1 ms").arg(row.limit)),
                    !measured ? "-" : met ? "yes" : "no");
    }
}

} // namespace LoreBench
