#include "displaysignalwidget.h"

#include "editcanvasgrid.h"
#include "fallbacktext.h"
#include "grapheventrelay.h"
#include "graphpointpicking.h"
#include "localizationnode.h"
#include "sampledsignal.h"
#include "stampedscattergraph.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPair>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Lore {

namespace {

constexpr int widgetWidth = 470;   // px
constexpr int widgetHeight = 300;  // px
constexpr int plotHeight = 270;    // px; the rest of the widget stays free below the plot
constexpr int captionSize = 20;    // px, caption label height (and x caption width)
constexpr int yCaptionWidth = 30;  // px
constexpr int grabPixels = 8;      // px, least reach of a press around a point, in x and in y
constexpr double pointSize = 5.0;  // px, scatter circle diameter

// Far beyond any plotted value, so the cursor line and the period band always
// span the whole height of the plot.
constexpr double cursorLineReach = 999999999.0;
constexpr double domainRectReach = 999999999999.0;

// Below this key or value span a graph gets a fixed margin instead of 10 %.
constexpr double degenerateSpan = 1e-6;
constexpr double marginFraction = 0.1;
constexpr double fixedMargin = 0.5;
constexpr double clampPeriodWidths = 3.0;  // how far beyond the base period the view may go
constexpr double editCanvasMargin = 4.0;   // x units beside the drawn points
constexpr double editCanvasMinHalfHeight = 2.0;

const QColor domainRectColour(0, 200, 0, 100);
const QColor lineColour(255, 165, 0, 255);

QString defaultScaleText() { return QStringLiteral("Default scale in this graph"); }
QString displayLinesText() { return QStringLiteral("Display with lines in this graph"); }
QString autoScalingText() { return QStringLiteral("Automatic scaling"); }
QString editModeText() { return QStringLiteral("Open edit mode"); }
QString savePictureText() { return QStringLiteral("Save picture…"); }

bool isTimeDomain(GraphKind kind)
{
    return kind != GraphKind::Magnitude && kind != GraphKind::Phase;
}

bool isSpectrum(GraphKind kind)
{
    return kind == GraphKind::Magnitude || kind == GraphKind::Phase;
}

double firstKey(const Signal &signal)
{
    return signal.samples.isEmpty() ? 0.0 : signal.samples.firstKey();
}

double lastKey(const Signal &signal)
{
    return signal.samples.isEmpty() ? 0.0 : signal.samples.lastKey();
}

// Left end of the base period when it is shown centred about 0.
double centredStart(const Signal &signal)
{
    const double first = firstKey(signal);
    return first - std::floor((lastKey(signal) - first) / 2.0);
}

// Asks the system to back the reserved storage of a long buffer, not yet
// written, with huge pages: the periodic copies of a long signal fill tens
// of megabytes at once, and faulting them in one small page at a time costs
// more than writing them. Only a hint; elsewhere, or refused, nothing changes.
template <typename T>
void preferHugePages(const QVector<T> &buffer)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr std::size_t leastBytes = std::size_t(4) << 20;
    const std::size_t bytes = std::size_t(buffer.capacity()) * sizeof(T);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (bytes < leastBytes || pageSize <= 0)
        return;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto start = reinterpret_cast<std::uintptr_t>(buffer.constData());
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(buffer);
#endif
}

// `buffer`'s storage, emptied, when nothing else shares it; otherwise none.
QVector<double> takeEmptied(QVector<double> &buffer)
{
    QVector<double> taken = std::move(buffer);
    buffer = QVector<double>();
    if (!taken.isDetached())
        return QVector<double>();
    taken.resize(0);
    return taken;
}

// True when both vectors are one and the same storage (shared copies).
bool sameStorage(const QVector<double> &a, const QVector<double> &b)
{
    return a.size() == b.size() && a.constData() == b.constData();
}

// How the periodic copies of a signal grow: from oldLeft to left blocks
// before the base period and from oldRight to right blocks after it.
struct PeriodBlocks
{
    int oldLeft;
    int left;
    int oldRight;
    int right;
    double period;
};

// `target` := the blocks `current` holds, with the new blocks of `base`
// added at either end: keys shifted by whole periods, values as they are.
void fillPeriodBlocks(QVector<double> &target, const QVector<double> &current,
                      const QVector<double> &base, const PeriodBlocks &blocks, bool shiftKeys)
{
    const int size = base.size() * (1 + blocks.left + blocks.right);
    target.reserve(size);
    preferHugePages(target);
    target.resize(size);
    double *out = target.data();
    const auto addBlock = [&out, &base, &blocks, shiftKeys](int block) {
        if (shiftKeys) {
            const double shift = blocks.period * block;
            out = std::transform(base.cbegin(), base.cend(), out,
                                 [shift](double key) { return key + shift; });
        } else {
            out = std::copy(base.cbegin(), base.cend(), out);
        }
    };
    for (int block = blocks.left; block > blocks.oldLeft; --block)
        addBlock(-block);
    out = std::copy(current.cbegin(), current.cend(), out);
    for (int block = blocks.oldRight + 1; block <= blocks.right; ++block)
        addBlock(block);
}

bool isAscending(const QVector<double> &keys)
{
    return std::is_sorted(keys.cbegin(), keys.cend());
}

// The points are built in one buffer the container then takes as its own;
// QCPGraph::setData would first construct every point blank in a buffer of
// its own.
void fillGraphPoints(QCPGraphDataContainer &data, const QVector<double> &keys,
                     const QVector<double> &values)
{
    const int count = std::min(keys.size(), values.size());
    QVector<QCPGraphData> points;
    points.reserve(count);
    preferHugePages(points);
    QCPGraphData point;
    for (int i = 0; i < count; ++i) {
        point.key = keys[i];
        point.value = values[i];
        points.append(point);
    }
    data.set(points, isAscending(keys));
}

void setGraphPoints(QCPGraph *graph, const QVector<double> &keys, const QVector<double> &values)
{
    fillGraphPoints(*graph->data(), keys, values);
}

// The same points written over the graph's own when it holds as many, which
// spares a long signal a fresh container of points per step.
void rewriteGraphPoints(QCPGraph *graph, const QVector<double> &keys, const QVector<double> &values)
{
    QCPGraphDataContainer &data = *graph->data();
    if (data.size() != keys.size() || keys.size() != values.size() || !isAscending(keys)) {
        setGraphPoints(graph, keys, values);
        return;
    }
    auto point = data.begin();
    for (int i = 0; i < keys.size(); ++i, ++point) {
        point->key = keys[i];
        point->value = values[i];
    }
}

QVector<double> graphKeys(const QCPGraph *graph)
{
    QVector<double> keys;
    keys.reserve(graph->data()->size());
    for (auto point = graph->data()->constBegin(); point != graph->data()->constEnd(); ++point)
        keys.append(point->key);
    return keys;
}

QVector<double> graphValues(const QCPGraph *graph)
{
    QVector<double> values;
    values.reserve(graph->data()->size());
    for (auto point = graph->data()->constBegin(); point != graph->data()->constEnd(); ++point)
        values.append(point->value);
    return values;
}

// A new graph on the plot's main axes, named as QCustomPlot::addGraph names it.
QCPGraph *addSignalGraph(QCustomPlot *plot)
{
    auto *graph = new StampedScatterGraph(plot->xAxis, plot->yAxis);
    graph->setName(QStringLiteral("Graph %1").arg(plot->graphCount() - 1));
    return graph;
}

// The key range of the default scale: the base period with a margin.
QCPRange defaultKeyRange(const Signal &signal, bool centering)
{
    const double first = firstKey(signal);
    const double width = lastKey(signal) - first;
    // A single sample (or all at one x) gets a fixed margin. The base period
    // decides, not the periodic copies, which would give such a signal an
    // empty range once the view has been scrolled.
    const double keyMargin = width < degenerateSpan ? fixedMargin : marginFraction * width;
    const double start = centering ? centredStart(signal) : first;
    return QCPRange(start - keyMargin, start + width + keyMargin);
}

// Counts the periodic copies to either side up from `left` and `right`,
// whose outer keys are `firstShown` and `lastShown`, until they cover `range`.
void countPeriodsToCover(const SampleMap &samples, double period, const QCPRange &range,
                         double firstShown, double lastShown, int &left, int &right)
{
    while (firstShown > range.lower) {
        ++left;
        firstShown = samples.firstKey() - period * left;
    }
    while (range.upper > lastShown) {
        ++right;
        lastShown = samples.lastKey() + period * right;
    }
}

// The copies a graph builds for `signal`, shown at the default scale, as
// plotXAxisChanged and extendPeriodsToCover build them; keys are taken from
// `partnerCopies` when they are the same.
PreparedPeriodicCopies preparePeriodicCopies(const Signal &signal, bool centering,
                                             const PreparedPeriodicCopies &partnerCopies)
{
    const SampleMap &samples = signal.samples;
    const int count = samples.size();
    const double first = firstKey(signal);
    const double last = lastKey(signal);
    const double period = (last - first) + signal.spacing;
    if (count == 0 || !(period > 0.0) || signal.leftPeriods != 0 || signal.rightPeriods != 0
        || signal.keys.size() != count || signal.values.size() != count)
        return {};
    // A default view beyond the reach plotXAxisChanged allows would be moved first.
    const QCPRange range = defaultKeyRange(signal, centering);
    const double reach = clampPeriodWidths * std::max(signal.spacing, last - first);
    if (range.lower < first - reach || range.upper > last + reach)
        return {};
    PreparedPeriodicCopies copies;
    countPeriodsToCover(samples, period, range, signal.keys.constFirst(),
                        signal.keys.constLast(), copies.leftPeriods, copies.rightPeriods);
    if (copies.leftPeriods == 0 && copies.rightPeriods == 0)
        return {};
    copies.sampleKeys = samples.keyVector();
    copies.sampleValues = samples.valueVector();
    copies.baseKeys = signal.keys;
    copies.baseValues = signal.values;
    const PeriodBlocks blocks{0, copies.leftPeriods, 0, copies.rightPeriods, period};
    if (partnerCopies.leftPeriods == copies.leftPeriods
        && partnerCopies.rightPeriods == copies.rightPeriods
        && sameStorage(partnerCopies.sampleKeys, copies.sampleKeys)
        && sameStorage(partnerCopies.baseKeys, copies.baseKeys))
        copies.keys = partnerCopies.keys;
    else
        fillPeriodBlocks(copies.keys, signal.keys, samples.keyVector(), blocks, true);
    fillPeriodBlocks(copies.values, signal.values, samples.valueVector(), blocks, false);
    copies.points = QSharedPointer<QCPGraphDataContainer>::create();
    fillGraphPoints(*copies.points, copies.keys, copies.values);
    return copies;
}

void styleGraph(QCPGraph *graph, const QColor &pointColour, const QColor &joinColour, bool withLines)
{
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(pointColour),
                                           QBrush(pointColour), pointSize));
    if (withLines) {
        graph->setPen(QPen(joinColour));
        graph->setLineStyle(QCPGraph::lsLine);
        graph->setBrush(Qt::NoBrush);
    } else {
        graph->setLineStyle(QCPGraph::lsNone);
    }
}

void setTextOrFallback(QAction *action, const QString &text, const QString &fallback)
{
    if (action)
        action->setText(textOrFallback(text, fallback));
}

// The y range that shows every value of `signal` with 10 % room, or a fixed
// margin when all values are (nearly) equal, so the range is never empty.
void fitValueRange(QCPAxis *axis, const Signal &signal)
{
    const double span = signal.maxValue - signal.minValue;
    const double margin = span < degenerateSpan ? fixedMargin : marginFraction * span;
    axis->setRange(signal.minValue - margin, signal.maxValue + margin);
}

bool isOutside(const QCPRange &range, double value)
{
    return value > range.upper || value < range.lower;
}

} // namespace

DisplaySignalWidget::DisplaySignalWidget(GraphKind kind, bool withEditModeAction, QWidget *parent)
    : QWidget(parent)
    , kind(kind)
    , plot(new QCustomPlot(this))
    , partnerRelay(std::make_unique<GraphEventRelay>())
{
    resize(widgetWidth, widgetHeight);
    plot->setObjectName(QStringLiteral("plot"));
    plot->setGeometry(0, 0, widgetWidth, plotHeight);
    // The plot lays itself out in its viewport, which it otherwise takes only
    // from its first resize event, i.e. once it is shown.
    plot->setViewport(plot->rect());
    plot->setCursor(Qt::CrossCursor);
    plot->setMouseTracking(true);  // hover read-out without a button held
    plot->installEventFilter(this);

    cursorLine = new QCPItemLine(plot);
    cursorLine->setPen(QPen(Qt::red));
    cursorLine->setVisible(false);

    if (kind == GraphKind::EditCanvas)
        setUpEditCanvas();
    else
        setUpSignalGraph();
    setUpAxes();
    createAxisCaptions();
    createActions(withEditModeAction);
}

DisplaySignalWidget::~DisplaySignalWidget() = default;

void DisplaySignalWidget::setUpSignalGraph()
{
    domainRect = new QCPItemRect(plot);
    domainRect->setBrush(QBrush(domainRectColour));
    domainRect->setPen(Qt::NoPen);
    domainRect->setVisible(false);

    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectAxes);
    connect(plot->xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged),
            this, &DisplaySignalWidget::plotXAxisChanged);
    plot->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(plot, &QWidget::customContextMenuRequested,
            this, &DisplaySignalWidget::contextMenuRequest);
    connect(plot, &QCustomPlot::mouseMove, this, &DisplaySignalWidget::plotMouseMove);
    connect(plot, &QCustomPlot::mouseWheel, this, &DisplaySignalWidget::plotMouseWheel);
    // The partner sees a press before this graph may grab a point under it.
    connect(plot, &QCustomPlot::mousePress, this, &DisplaySignalWidget::forwardPressToPartner);
    connect(plot, &QCustomPlot::mouseMove, this, &DisplaySignalWidget::forwardMoveToPartner);
    connect(plot, &QCustomPlot::mouseRelease, this, &DisplaySignalWidget::forwardReleaseToPartner);
    if (isSpectrum(kind)) {
        connect(plot, &QCustomPlot::mousePress, this, &DisplaySignalWidget::plotMousePress);
        connect(plot, &QCustomPlot::mouseRelease, this, &DisplaySignalWidget::plotMouseRelease);
    }
}

void DisplaySignalWidget::setUpEditCanvas()
{
    plot->setInteractions(QCP::iRangeZoom | QCP::iSelectAxes);
    connect(plot, &QCustomPlot::mousePress, this, &DisplaySignalWidget::editModePlotMousePress);
    connect(plot, &QCustomPlot::mouseMove, this, &DisplaySignalWidget::editModePlotMouseMove);
    connect(plot, &QCustomPlot::mouseRelease, this, &DisplaySignalWidget::editModePlotMouseRelease);
}

void DisplaySignalWidget::setUpAxes()
{
    plot->xAxis->setRange(0.0, 1.0, Qt::AlignCenter);
    plot->xAxis->setNumberFormat(QStringLiteral("g"));
    plot->xAxis->setNumberPrecision(3);
    plot->yAxis->setRange(0.0, 2.2, Qt::AlignCenter);
    plot->yAxis->setNumberFormat(QStringLiteral("f"));
    plot->yAxis->setNumberPrecision(3);
}

void DisplaySignalWidget::createAxisCaptions()
{
    const bool timeDomain = isTimeDomain(kind);
    const int plotWidth = plot->width();
    const int plotHeightNow = plot->height();

    auto *xAxisLabel = new QLabel(timeDomain ? QStringLiteral("x") : QStringLiteral("ω"), plot);
    auto *yAxisLabel = new QLabel(timeDomain ? QStringLiteral("f(x)") : QStringLiteral("F(ω)"), plot);
    xAxisLabel->setObjectName(QStringLiteral("xAxisLabel"));
    yAxisLabel->setObjectName(QStringLiteral("yAxisLabel"));
    QFont captionFont(QStringLiteral("sans-serif"));
    captionFont.setPointSize(10);
    xAxisLabel->setFont(captionFont);
    yAxisLabel->setFont(captionFont);
    xAxisLabel->setGeometry(plotWidth - 15, plotHeightNow - 27, captionSize, captionSize);
    yAxisLabel->setGeometry(timeDomain ? 27 : 23, -3, yCaptionWidth, captionSize);
}

void DisplaySignalWidget::createActions(bool withEditModeAction)
{
    actionDefaultScale = new QAction(this);
    actionDefaultScale->setObjectName(QStringLiteral("actionDefaultScale"));
    connect(actionDefaultScale, &QAction::triggered, this, [this] {
        plotDefaultScale();
        if (partner)
            partner->plotDefaultScale();
    });

    actionDisplayLines = new QAction(this);
    actionDisplayLines->setObjectName(QStringLiteral("actionDisplayLines"));
    actionDisplayLines->setCheckable(true);
    actionDisplayLines->setChecked(false);
    connect(actionDisplayLines, &QAction::triggered, this, &DisplaySignalWidget::displayWithLines);

    actionAutoScaling = new QAction(this);
    actionAutoScaling->setObjectName(QStringLiteral("actionAutoScaling"));
    actionAutoScaling->setCheckable(true);
    actionAutoScaling->setChecked(true);

    actionSavePicture = new QAction(this);
    actionSavePicture->setObjectName(QStringLiteral("actionSavePicture"));
    connect(actionSavePicture, &QAction::triggered, this, &DisplaySignalWidget::savePictureRequested);

    if (withEditModeAction) {
        actionEditMode = new QAction(this);
        actionEditMode->setObjectName(QStringLiteral("actionEditMode"));
        connect(actionEditMode, &QAction::triggered, this, &DisplaySignalWidget::openEditMode);
    }
}

QCPGraph *DisplaySignalWidget::mainGraph() const
{
    const int count = plot->graphCount();
    return count > 0 ? plot->graph(count - 1) : nullptr;
}

// The main graph of an ordinary kind plots the shown signal's cached vectors
// as they stand; those are read in place of a copy out of the graph.
bool DisplaySignalWidget::plotsSignalVectors() const
{
    const QCPGraph *graph = mainGraph();
    if (kind == GraphKind::EditCanvas || !shownSignal || !graph)
        return false;
    const QCPGraphDataContainer &data = *graph->data();
    const QVector<double> &keys = shownSignal->keys;
    return keys.size() == data.size() && shownSignal->values.size() == data.size()
           && (keys.isEmpty()
               || (data.constBegin()->key == keys.first()
                   && (data.constEnd() - 1)->key == keys.last()));
}

QVector<double> DisplaySignalWidget::plottedKeys() const
{
    return plotsSignalVectors() ? shownSignal->keys : graphKeys(mainGraph());
}

QVector<double> DisplaySignalWidget::plottedValues() const
{
    return plotsSignalVectors() ? shownSignal->values : graphValues(mainGraph());
}

// Copies the new values of these samples into every periodic copy the main
// graph plots, in place; the graph's keys stay as they are.
void DisplaySignalWidget::refreshPlottedValues(const QVector<QPair<int, double>> &samples)
{
    QCPGraph *graph = mainGraph();
    if (!plotsSignalVectors()) {
        setGraphPoints(graph, shownSignal->keys, shownSignal->values);
        return;
    }
    const int count = shownSignal->samples.size();
    const QVector<double> &values = shownSignal->values;
    const auto begin = graph->data()->begin();
    for (const auto &sample : samples) {
        for (int position = sample.first; position < values.size(); position += count)
            (begin + position)->value = values[position];
    }
}

void DisplaySignalWidget::clearPlotContents()
{
    plot->clearPlottables();
    for (int i = plot->itemCount() - 1; i >= 0; --i) {
        QCPAbstractItem *item = plot->item(i);
        if (item != cursorLine && item != domainRect)
            plot->removeItem(item);
    }
}

void DisplaySignalWidget::setData(Signal *signal, bool showShadow)
{
    shownSignal = signal;
    const bool withLines = actionDisplayLines->isChecked();
    const bool withShadow = showShadow && hasShadow;
    if (signal && !withShadow) {
        // Replaced below and not drawn before: letting go of it now leaves
        // the buffers of the last periodic copies to be written over.
        // (clear() would first copy a shared buffer to keep its capacity.)
        shadowKeys = QVector<double>();
        shadowValues = QVector<double>();
        hasShadow = false;
    }
    // A main graph alone, drawn in the same style, is the graph this call
    // would build: its points are rewritten below instead.
    const bool keepGraph = signal && kind != GraphKind::EditCanvas && !withShadow
                           && plot->graphCount() == 1 && plot->plottableCount() == 1
                           && mainGraphWithLines == withLines;
    if (!keepGraph) {
        clearPlotContents();
        if (!signal) {
            plot->replot();
            return;
        }
        if (withShadow) {
            QCPGraph *shadow = addSignalGraph(plot);
            shadow->setName(QStringLiteral("shadowGraph"));
            shadow->setSelectable(QCP::stNone);
            setGraphPoints(shadow, shadowKeys, shadowValues);
            styleGraph(shadow, Qt::gray, Qt::gray, withLines);
        }
        QCPGraph *graph = addSignalGraph(plot);
        if (kind == GraphKind::EditCanvas)
            setGraphPoints(graph, signal->samples.keys().toVector(),
                           signal->samples.values().toVector());
        styleGraph(graph, Qt::blue, lineColour, withLines);
        mainGraphWithLines = withLines;
    }
    // The points of the other kinds are written once, after the view has
    // been fitted and the periodic copies extended to cover it.
    if (kind != GraphKind::EditCanvas)
        plottedPointsStale = true;

    if (domainRect) {
        domainRect->setVisible(true);
        positionDomainRect();
    }
    // Rescaling and extending ask for replots of their own; this graph is
    // replotted once, and the partner only when its view or data changed.
    holdReplots();
    if (partner)
        partner->holdReplots();
    if (actionAutoScaling->isChecked()) {
        plotDefaultScale();
        if (partner)
            partner->plotDefaultScale();
    }
    plotXAxisChanged(plot->xAxis->range());
    requestReplot();
    releaseReplots();
    if (partner) {
        partner->plotXAxisChanged(plot->xAxis->range());
        partner->releaseReplots();
    }

    // The shadow is drawn from the cached vectors alone, which it shares.
    shadowKeys = signal->keys;
    shadowValues = signal->values;
    hasShadow = true;
}

void DisplaySignalWidget::positionDomainRect()
{
    const Signal &signal = *shownSignal;
    const double first = firstKey(signal);
    const double width = lastKey(signal) - first;
    const double start = centering ? centredStart(signal) : first;
    domainRect->topLeft->setCoords(start, domainRectReach);
    domainRect->bottomRight->setCoords(start + width, -domainRectReach);
}

void DisplaySignalWidget::plotDefaultScale()
{
    if (!shownSignal) {
        if (kind == GraphKind::EditCanvas)
            applyEditCanvasScale();
        return;
    }
    const Signal &signal = *shownSignal;
    const QCPRange oldKeys = plot->xAxis->range();
    const QCPRange oldValues = plot->yAxis->range();
    const QCPRange keys = defaultKeyRange(signal, centering);
    plot->xAxis->setRange(keys.lower, keys.upper);
    fitValueRange(plot->yAxis, signal);
    // Inside a rebind nothing needs drawing when the view stayed as it was.
    if (replotHolds == 0 || plot->xAxis->range() != oldKeys || plot->yAxis->range() != oldValues)
        requestReplot();

    if (kind == GraphKind::EditCanvas)
        applyEditCanvasScale();
}

void DisplaySignalWidget::applyEditCanvasScale()
{
    if (shownSignal && !shownSignal->samples.isEmpty())
        plot->xAxis->setRange(firstKey(*shownSignal) - editCanvasMargin,
                              lastKey(*shownSignal) + editCanvasMargin);
    else
        plot->xAxis->setRange(-editCanvasMargin, editCanvasMargin);
    const QCPRange values = plot->yAxis->range();
    if (values.upper < editCanvasMinHalfHeight && values.lower > -editCanvasMinHalfHeight)
        plot->yAxis->setRange(-editCanvasMinHalfHeight, editCanvasMinHalfHeight);
    if (!shownSignal)
        requestReplot();
}

void DisplaySignalWidget::displayWithLines(bool value)
{
    actionDisplayLines->setChecked(value);
    setData(shownSignal, false);
}

void DisplaySignalWidget::enableCentering(bool enabled)
{
    centering = enabled;
    if (shownSignal)
        setData(shownSignal, false);
}

QCPRange DisplaySignalWidget::xAxisRange() const
{
    return plot->xAxis->range();
}

void DisplaySignalWidget::plotXAxisChanged(QCPRange range)
{
    if (kind == GraphKind::EditCanvas || !shownSignal || shownSignal->samples.isEmpty())
        return;
    Signal &signal = *shownSignal;
    const double first = firstKey(signal);
    const double last = lastKey(signal);
    const double reach = clampPeriodWidths * std::max(signal.spacing, last - first);
    const double lowest = first - reach;
    const double highest = last + reach;

    // Moving one bound only would turn a range that lies wholly beyond the
    // limit (a long drag past the widget's edge) inside out; such a range is
    // moved back in whole instead. Either way the axis reports the corrected
    // range, which runs this procedure again.
    if (range.lower < lowest) {
        if (range.upper > lowest)
            plot->xAxis->setRangeLower(lowest);
        else
            plot->xAxis->setRange(lowest, std::min(lowest + range.size(), highest));
        return;
    }
    if (range.upper > highest) {
        if (range.lower < highest)
            plot->xAxis->setRangeUpper(highest);
        else
            plot->xAxis->setRange(std::max(highest - range.size(), lowest), highest);
        return;
    }

    if (extendPeriodsToCover(range) && plot->graphCount() > 0) {
        plottedPointsStale = true;
        requestReplot();
    }
}

void DisplaySignalWidget::holdReplots()
{
    ++replotHolds;
}

void DisplaySignalWidget::requestReplot()
{
    if (replotHolds > 0) {
        replotWanted = true;
        return;
    }
    writeStalePoints();
    plot->replot();
}

void DisplaySignalWidget::releaseReplots()
{
    if (--replotHolds > 0)
        return;
    writeStalePoints();
    if (!replotWanted)
        return;
    replotWanted = false;
    plot->replot();
}

// The main graph takes the shown signal's cached vectors as they are now.
void DisplaySignalWidget::writeStalePoints()
{
    if (!plottedPointsStale)
        return;
    plottedPointsStale = false;
    if (!shownSignal || plot->graphCount() == 0)
        return;
    // The partner plots these very vectors (the filtered signal right after
    // a load is the loaded one): its points are shared, and copied only when
    // either graph writes over them.
    if (partner && !partner->plottedPointsStale && partner->plotsSignalVectors()
        && sameStorage(partner->shownSignal->keys, shownSignal->keys)
        && sameStorage(partner->shownSignal->values, shownSignal->values)) {
        *mainGraph()->data() = *partner->mainGraph()->data();
        pointsShared = true;
        partner->pointsShared = true;
        return;
    }
    // Points worked out ahead for these very vectors replace the graph's.
    if (offeredCopies.points && sameStorage(offeredCopies.keys, shownSignal->keys)
        && sameStorage(offeredCopies.values, shownSignal->values)) {
        mainGraph()->setData(offeredCopies.points);
        offeredCopies = PreparedPeriodicCopies();
        pointsShared = false;
        return;
    }
    // Shared points are not copied only to be written over: new ones replace them.
    if (pointsShared) {
        pointsShared = false;
        setGraphPoints(mainGraph(), shownSignal->keys, shownSignal->values);
        return;
    }
    rewriteGraphPoints(mainGraph(), shownSignal->keys, shownSignal->values);
}

// Adds the periods Signal::extendLeft and Signal::extendRight would add one
// at a time until the copies cover `range`, with the same keys, in one pass
// into buffers kept from the last time, so a long signal costs no fresh
// memory per step.
bool DisplaySignalWidget::extendPeriodsToCover(const QCPRange &range)
{
    Signal &signal = *shownSignal;
    const double period = (lastKey(signal) - firstKey(signal)) + signal.spacing;
    // Copies one period apart only advance when the period is positive.
    if (!(period > 0.0) || signal.keys.isEmpty())
        return false;
    const SampleMap &samples = signal.samples;
    const int count = samples.size();
    const int oldLeft = signal.leftPeriods;
    const int oldRight = signal.rightPeriods;
    const bool consistent = signal.keys.size() == count * (1 + oldLeft + oldRight)
                            && signal.values.size() == signal.keys.size();
    int left = oldLeft;
    int right = oldRight;
    countPeriodsToCover(samples, period, range, signal.keys.constFirst(), signal.keys.constLast(),
                        left, right);
    if (left == oldLeft && right == oldRight)
        return false;
    if (consistent && takeOfferedCopies(left, right))
        return true;
    if (!consistent) {
        // A cache out of step with its samples grows as the signal grows it.
        for (int block = oldLeft; block < left; ++block)
            signal.extendLeft();
        for (int block = oldRight; block < right; ++block)
            signal.extendRight();
        return true;
    }

    const int size = count * (1 + left + right);
    // The partner graph may show these very samples (the filtered signal
    // right after a load is the loaded one) or samples at the same keys
    // (magnitude and phase): copies it holds over the same periods are these
    // copies, shared rather than built again.
    const Signal *other = partner ? partner->shownSignal : nullptr;
    const bool sameBlocks = other && other != &signal && other->leftPeriods == left
                            && other->rightPeriods == right && other->spacing == signal.spacing
                            && other->keys.size() == size && other->values.size() == size;
    const bool shareKeys = sameBlocks && sameStorage(other->samples.keyVector(), samples.keyVector());
    const bool shareValues =
        shareKeys && sameStorage(other->samples.valueVector(), samples.valueVector());

    // A buffer still shared (with the signal it was given to last time) is
    // let go of rather than copied; one of its own is emptied and refilled.
    const PeriodBlocks blocks{oldLeft, left, oldRight, right, period};
    const auto grow = [&blocks](QVector<double> &cached, QVector<double> &spare,
                                const QVector<double> &base, bool shiftKeys) {
        QVector<double> grown = takeEmptied(spare);
        fillPeriodBlocks(grown, cached, base, blocks, shiftKeys);
        cached = grown;
        spare = std::move(grown);
    };
    if (shareKeys)
        signal.keys = other->keys;
    else
        grow(signal.keys, spareKeys, samples.keyVector(), true);
    if (shareValues)
        signal.values = other->values;
    else
        grow(signal.values, spareValues, samples.valueVector(), false);
    signal.leftPeriods = left;
    signal.rightPeriods = right;
    return true;
}

// Takes the offered copies when they were built from the shown signal as it
// is now, for these periods: the very vectors the code above would build.
bool DisplaySignalWidget::takeOfferedCopies(int left, int right)
{
    Signal &signal = *shownSignal;
    const PreparedPeriodicCopies &copies = offeredCopies;
    if (signal.leftPeriods != 0 || signal.rightPeriods != 0 || copies.leftPeriods != left
        || copies.rightPeriods != right || !sameStorage(copies.baseKeys, signal.keys)
        || !sameStorage(copies.baseValues, signal.values)
        || !sameStorage(copies.sampleKeys, signal.samples.keyVector())
        || !sameStorage(copies.sampleValues, signal.samples.valueVector()))
        return false;
    signal.keys = copies.keys;
    signal.values = copies.values;
    signal.leftPeriods = left;
    signal.rightPeriods = right;
    // As after an extension: the next one writes over these once the signal
    // has let go of them.
    spareKeys = signal.keys;
    spareValues = signal.values;
    return true;
}

DisplaySignalWidget::CopiesPreparer DisplaySignalWidget::copiesPreparer() const
{
    if (kind == GraphKind::EditCanvas || !actionAutoScaling->isChecked())
        return {};
    const bool centred = centering;
    return [centred](const Signal &signal, const PreparedPeriodicCopies &partnerCopies) {
        return preparePeriodicCopies(signal, centred, partnerCopies);
    };
}

void DisplaySignalWidget::offerPeriodicCopies(const PreparedPeriodicCopies &copies)
{
    offeredCopies = copies;
}

void DisplaySignalWidget::setActive(bool on)
{
    actionDefaultScale->setEnabled(on);
    actionDisplayLines->setEnabled(on);
    actionAutoScaling->setEnabled(on);
    actionSavePicture->setEnabled(on);
    if (!on)
        plot->setInteractions(QCP::Interactions());
    else if (kind == GraphKind::EditCanvas)
        plot->setInteractions(QCP::iRangeZoom | QCP::iSelectAxes);
    else
        plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectAxes);
}

void DisplaySignalWidget::setPartner(DisplaySignalWidget *other)
{
    partner = other;
    if (other)
        other->partner = this;
}

void DisplaySignalWidget::applyDefaultTexts()
{
    actionDefaultScale->setText(defaultScaleText());
    actionDisplayLines->setText(displayLinesText());
    actionAutoScaling->setText(autoScalingText());
    actionSavePicture->setText(savePictureText());
    if (actionEditMode)
        actionEditMode->setText(editModeText());
}

void DisplaySignalWidget::applyLocalization(const LocalizationNode *node)
{
    if (!node) {
        applyDefaultTexts();
        return;
    }
    setTextOrFallback(actionDefaultScale, node->elementText(QStringLiteral("actionDefaultScale")),
                      defaultScaleText());
    setTextOrFallback(actionDisplayLines, node->elementText(QStringLiteral("actionDisplayLines")),
                      displayLinesText());
    setTextOrFallback(actionAutoScaling, node->elementText(QStringLiteral("actionAutoScaling")),
                      autoScalingText());
    setTextOrFallback(actionSavePicture, node->elementText(QStringLiteral("actionSavePicture")),
                      savePictureText());
    if (actionEditMode)
        setTextOrFallback(actionEditMode, node->elementText(QStringLiteral("actionEditMode")),
                          editModeText());
}

bool DisplaySignalWidget::event(QEvent *e)
{
    if (e->type() == QEvent::Leave) {
        cursorLine->setVisible(false);
        plot->replot();
        emit mouseLeave();
    }
    return QWidget::event(e);
}

// Every press the plot handles is followed by exactly one release of that
// button, whatever happens in between: a press of another button while the
// left one is held (and the context menu it would open) never reaches the
// plot, and a release that was lost to a menu, another window or a hidden
// widget is made up for before anything else happens.
bool DisplaySignalWidget::eventFilter(QObject *watched, QEvent *e)
{
    if (watched != plot)
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return filterPlotMouseEvent(e);
    case QEvent::ContextMenu:
        // The menu of a press during a left drag would take the left release.
        if (sequenceButton == Qt::LeftButton || ignoredButtons) {
            e->accept();
            return true;
        }
        return false;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::FocusOut:
        endPressSequence();
        return false;
    default:
        return false;
    }
}

bool DisplaySignalWidget::filterPlotMouseEvent(QEvent *e)
{
    auto *event = static_cast<QMouseEvent *>(e);
    lastMousePosition = event->pos();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() != Qt::LeftButton && event->buttons().testFlag(Qt::LeftButton)) {
            ignoredButtons |= event->button();
            return true;
        }
        if (sequenceButton == Qt::NoButton)
            sequenceButton = event->button();
        return false;
    case QEvent::MouseButtonRelease:
        if (ignoredButtons.testFlag(event->button())) {
            ignoredButtons &= ~Qt::MouseButtons(event->button());
            return true;
        }
        if (event->button() == sequenceButton)
            sequenceButton = Qt::NoButton;
        return false;
    default:
        // A move without the button held: its release went elsewhere.
        if (sequenceButton != Qt::NoButton && !event->buttons().testFlag(sequenceButton))
            endPressSequence();
        return false;
    }
}

// Ends a drag, a pan or a drawing stroke as its release would, at the last
// position the plot saw.
void DisplaySignalWidget::endPressSequence()
{
    ignoredButtons = Qt::NoButton;
    if (sequenceButton == Qt::NoButton)
        return;
    const Qt::MouseButton button = sequenceButton;
    sequenceButton = Qt::NoButton;
    QMouseEvent release(QEvent::MouseButtonRelease, lastMousePosition,
                        plot->mapToGlobal(lastMousePosition), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &release);
}

double DisplaySignalWidget::mouseKey(const QMouseEvent *event) const
{
    return plot->xAxis->pixelToCoord(event->pos().x());
}

double DisplaySignalWidget::mouseValue(const QMouseEvent *event) const
{
    return plot->yAxis->pixelToCoord(event->pos().y());
}

void DisplaySignalWidget::showCursorLineAt(double key)
{
    cursorLine->start->setCoords(key, -cursorLineReach);
    cursorLine->end->setCoords(key, cursorLineReach);
    cursorLine->setVisible(true);
}

bool DisplaySignalWidget::removeShadowGraph()
{
    if (plot->graphCount() != 2)
        return false;
    plot->removeGraph(0);
    return true;
}

// --- ordinary graphs: hover, dragging, zoom, partner ---------------------------

void DisplaySignalWidget::plotMouseMove(QMouseEvent *event)
{
    if (plot->graphCount() == 0 || !shownSignal || shownSignal->samples.isEmpty())
        return;
    if (pointGrabbed)
        dragGrabbedPoint(clampDraggedValue(kind, mouseValue(event)));
    else
        hoverNearestPoint(mouseKey(event));
}

void DisplaySignalWidget::hoverNearestPoint(double key)
{
    const QCPGraph *graph = mainGraph();
    const QVector<double> keys = plottedKeys();
    const int position = nearestPointPosition(keys, key);
    if (position < 0)
        return;
    const double pointKey = keys[position];
    const double pointValue = (graph->data()->constBegin() + position)->value;
    const int index = sampleIndexAt(position, shownSignal->samples.size());

    showCursorLineAt(pointKey);
    emit needFrequencyUpdate(index, pointValue);
    emit displayValueStatusBar(pointKey, index);
    plot->replot();
}

void DisplaySignalWidget::dragGrabbedPoint(double value)
{
    Signal &signal = *shownSignal;
    const int sampleCount = signal.samples.size();
    const int position = positionOfKey(plottedKeys(), grabbedKey);
    if (position < 0)
        return;
    const int index = sampleIndexAt(position, sampleCount);

    // The mirrored coefficient N - i keeps the synthesised signal real.
    const int mirrored = sampleCount - index;
    QVector<QPair<int, double>> newValues{{index, value}};
    if (index != 0) {
        if (kind == GraphKind::Magnitude)
            newValues.append({mirrored, value});
        else if (kind == GraphKind::Phase && mirrored != index)
            newValues.append({mirrored, -value});
    }
    const bool changes = std::any_of(newValues.cbegin(), newValues.cend(), [&](const auto &sample) {
        return std::next(signal.samples.cbegin(), sample.first).value() != sample.second;
    });
    if (changes) {
        // The undo copy is taken once per grab, before its first real change.
        if (!grabbedPointChanged) {
            grabbedPointChanged = true;
            emit callForSaveState();
        }
        for (const auto &sample : newValues)
            signal.setValueAt(sample.first, sample.second);
        refreshPlottedValues(newValues);
        plot->replot();
    }
    // The read-out shows the point as it is drawn now.
    emit displayValueStatusBar(grabbedKey, index);
    if (changes)
        emit needUpdateFiltered();
}

void DisplaySignalWidget::plotMousePress(QMouseEvent *event)
{
    if (plot->graphCount() == 0 || !shownSignal)
        return;
    removeShadowGraph();
    // Only the left button drags; a right press opens the context menu, which
    // takes the release, so a grab by it would never end.
    if (event->button() != Qt::LeftButton)
        return;

    const double key = mouseKey(event);
    const double value = mouseValue(event);
    const double keySpan = plot->xAxis->pixelToCoord(grabPixels) - plot->xAxis->pixelToCoord(0);
    const double valueSpan = plot->yAxis->pixelToCoord(0) - plot->yAxis->pixelToCoord(grabPixels);
    const QVector<double> keys = plottedKeys();
    const int position = grabbedPointPosition(keys, plottedValues(), key, value,
                                              keyGrabTolerance(shownSignal->spacing, keySpan),
                                              valueGrabTolerance(shownSignal->spacing, valueSpan));
    if (position < 0)
        return;

    grabbedKey = keys[position];
    pointGrabbed = true;
    grabbedPointChanged = false;  // callForSaveState comes with the first change
    plot->setInteraction(QCP::iRangeDrag, false);
}

void DisplaySignalWidget::plotMouseRelease(QMouseEvent *event)
{
    if (!pointGrabbed)
        return;
    if (shownSignal && isOutside(plot->yAxis->range(), mouseValue(event))) {
        fitValueRange(plot->yAxis, *shownSignal);
        plot->replot();
    }
    pointGrabbed = false;
    // Panning was switched off by the grab; an inactive graph keeps it off.
    plot->setInteraction(QCP::iRangeDrag, true);
}

Qt::Orientations DisplaySignalWidget::wheelZoomDirections() const
{
    if (plot->xAxis->selectedParts().testFlag(QCPAxis::spAxis))
        return plot->xAxis->orientation();
    if (plot->yAxis->selectedParts().testFlag(QCPAxis::spAxis))
        return plot->yAxis->orientation();
    return Qt::Horizontal | Qt::Vertical;
}

void DisplaySignalWidget::plotMouseWheel(QWheelEvent *event)
{
    removeShadowGraph();
    const Qt::Orientations directions = wheelZoomDirections();
    plot->axisRect()->setRangeZoom(directions);
    if (!partner)
        return;
    partner->plot->axisRect()->setRangeZoom(directions);
    GraphEventRelay::wheel(plot, partner->plot, event);
    partner->plot->replot();
}

void DisplaySignalWidget::forwardPressToPartner(QMouseEvent *event)
{
    if (removeShadowGraph())
        plot->replot(QCustomPlot::rpQueuedReplot);
    if (partner)
        partnerRelay->press(plot, partner->plot, event);
}

void DisplaySignalWidget::forwardMoveToPartner(QMouseEvent *event)
{
    if (partner && !pointGrabbed)
        partnerRelay->move(event);
}

void DisplaySignalWidget::forwardReleaseToPartner(QMouseEvent *event)
{
    if (partner)
        partnerRelay->release(event);
}

void DisplaySignalWidget::contextMenuRequest(QPoint pos)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(actionDefaultScale);
    menu->addAction(actionDisplayLines);
    menu->addAction(actionAutoScaling);
    if (actionEditMode)
        menu->addAction(actionEditMode);
    if (kind != GraphKind::EditCanvas) {
        menu->addSeparator();
        menu->addAction(actionSavePicture);
    }
    menu->popup(plot->mapToGlobal(pos));
}

// --- edit canvas ---------------------------------------------------------------

double DisplaySignalWidget::canvasKey(const QMouseEvent *event) const
{
    return snapToSampleGrid(mouseKey(event), shownSignal->samples, shownSignal->spacing);
}

void DisplaySignalWidget::refreshCanvasGraph()
{
    setGraphPoints(mainGraph(), shownSignal->samples.keys().toVector(),
                   shownSignal->samples.values().toVector());
    plot->replot();
}

void DisplaySignalWidget::editModePlotMousePress(QMouseEvent *event)
{
    if (plot->graphCount() == 0 || !shownSignal)
        return;
    const double key = canvasKey(event);
    const double value = mouseValue(event);
    if (!std::isfinite(key) || !std::isfinite(value))
        return;

    switch (event->buttons()) {
    case Qt::LeftButton:
        drawPointAt(key, value);
        break;
    case Qt::RightButton:
        erasePointAt(key);
        break;
    case Qt::MiddleButton:
        startCanvasPan(event);
        break;
    default:
        break;
    }
}

void DisplaySignalWidget::drawPointAt(double key, double value)
{
    Signal &signal = *shownSignal;
    if (!mainGraph()->data()->isEmpty() && !signal.samples.isEmpty()) {
        const double first = firstKey(signal);
        const double last = lastKey(signal);
        const double step = gridStep(signal.spacing);
        if (joiningPointCount(first, last, key, step) > maxJoiningPoints)
            return;
        emit callForSaveEditModeState();
        for (double zeroKey : joiningKeys(first, last, key, step))
            signal.samples.insert(zeroKey, 0.0);
    }
    signal.samples.insert(key, value);
    refreshCanvasGraph();
    pointGrabbed = true;
    grabbedKey = key;
}

void DisplaySignalWidget::erasePointAt(double key)
{
    Signal &signal = *shownSignal;
    if (mainGraph()->data()->isEmpty())
        return;
    emit callForSaveEditModeState();
    // Only an end point can go without leaving a gap in the sampling grid.
    if (!signal.samples.isEmpty() && (key == lastKey(signal) || key == firstKey(signal)))
        signal.samples.remove(key);
    else
        signal.samples.insert(key, 0.0);
    refreshCanvasGraph();
}

void DisplaySignalWidget::startCanvasPan(const QMouseEvent *event)
{
    // The plot pans only with the left button; it is shown a left press here
    // and keeps panning until any release switches dragging off again.
    plot->setInteraction(QCP::iRangeDrag, true);
    QMouseEvent leftPress(QEvent::MouseButtonPress, event->pos(), plot->mapToGlobal(event->pos()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    GraphEventRelay::pressAxisRect(plot, &leftPress);
}

void DisplaySignalWidget::editModePlotMouseMove(QMouseEvent *event)
{
    if (plot->graphCount() == 0 || !shownSignal)
        return;
    showCursorLineAt(canvasKey(event));
    if (pointGrabbed) {
        shownSignal->samples.insert(grabbedKey, mouseValue(event));
        refreshCanvasGraph();
        emit editModeNeedUpdate();
    }
    plot->replot();
}

void DisplaySignalWidget::editModePlotMouseRelease(QMouseEvent *event)
{
    // A point drawn out of view is brought back, with every other point.
    if (pointGrabbed && shownSignal
        && isOutside(plot->yAxis->range(), shownSignal->samples.value(grabbedKey))) {
        shownSignal->updateExtrema();
        fitValueRange(plot->yAxis, *shownSignal);
        plot->replot();
    }
    pointGrabbed = false;
    plot->setInteraction(QCP::iRangeDrag, false);

    const bool drawingButton = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (drawingButton && shownSignal) {
        shownSignal->updateExtrema();
        emit editModeNeedUpdate();
    }
}

} // namespace Lore
