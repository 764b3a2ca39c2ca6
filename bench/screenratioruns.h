#ifndef LORE_SCREENRATIORUNS_H
#define LORE_SCREENRATIORUNS_H

#include <QMap>
#include <QString>
#include <QVector>

#include <functional>
#include <vector>

namespace LoreBench {

// The window benchmark's steps on screens scaled to other device pixel
// ratios, in the same run. QT_SCALE_FACTOR counts only before the
// QApplication exists, so each ratio runs in a child process of the benchmark
// itself, restricted to those steps and writing its figures to a JSON file;
// the end table shows them beside the figures of this process (ratio 1).
//
// Arguments it takes: --window_ratios=1.5,2 (the default; empty for none),
// --window_ratio_filter=<regex> (the runs of the children; by default the
// drag and hover steps, the spiral paints up to 65,536 samples and opening
// 4096 samples) and --window_ratio_child (given to the children, which start
// no children of their own).
class ScreenRatioRuns
{
public:
    // CPU milliseconds per iteration by run name, read from a JSON file
    // written with --benchmark_out.
    using FigureReader = std::function<QMap<QString, double>(const QString &path)>;

    // Takes its own arguments out of `arguments`.
    explicit ScreenRatioRuns(std::vector<char *> &arguments);

    // Whether this process is one of the children.
    bool isChild() const { return child; }

    // Runs `program` once per ratio (none in a child).
    void run(const QString &program, const FigureReader &readFigures);

    // Prints the table of the steps per ratio, this process's `figures` as ratio 1.
    void printTable(const QMap<QString, double> &figures) const;

private:
    QVector<double> ratios;
    QString filter;
    bool child = false;
    QMap<double, QMap<QString, double>> figuresByRatio;
};

} // namespace LoreBench

#endif // LORE_SCREENRATIORUNS_H
