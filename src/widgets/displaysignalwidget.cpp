#include "displaysignalwidget.h"

#include "axiscaptions.h"
#include "cursorline.h"
#include "devicepixelplot.h"
#include "editcanvascontroller.h"
#include "envelopegraph.h"
#include "fallbacktext.h"
#include "frequencyaxisticker.h"
#include "graphcontextmenu.h"
#include "grapheventrelay.h"
#include "graphpoints.h"
#include "graphscale.h"
#include "localizationnode.h"
#include "presssequenceguard.h"
#include "readableaxisticker.h"
#include "sampledsignal.h"
#include "spectrumpointdrag.h"

#include <QAction>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

constexpr int widgetWidth = 470;   // px
constexpr int widgetHeight = 300;  // px
constexpr int plotHeight = 270;    // px; the rest of the widget stays free below the plot
constexpr double pointSize = 5.0;  // px, scatter circle diameter

// Far beyond any plotted value, so the period band always spans the whole
// height of the plot.
constexpr double domainRectReach = 999999999999.0;

const QColor domainRectColour(0, 200, 0, 100);
const QColor lineColour(255, 165, 0, 255);

QString defaultKeyCaption(GraphKind kind)
{
    return isSpectrum(kind) ? QStringLiteral("ω") : QStringLiteral("x");
}

// Captions of a key axis for each FrequencyScale::Unit.
std::array<QString, 3> defaultKeyCaptions(GraphKind kind)
{
    return {defaultKeyCaption(kind), QStringLiteral("f [Hz]"), QStringLiteral("f [1/x]")};
}

// The elements of a graph group that hold them.
const std::array<const char *, 3> keyCaptionElements = {"xCaption", "xCaptionHertz",
                                                        "xCaptionPerUnitOfX"};

QString defaultValueCaption(GraphKind kind)
{
    switch (kind) {
    case GraphKind::Magnitude:
        return QStringLiteral("|F(ω)|");
    case GraphKind::Phase:
        return QStringLiteral("arg F(ω) [rad]");
    default:
        return QStringLiteral("f(x)");
    }
}

// A new graph on the plot's main axes, named as QCustomPlot::addGraph names it.
EnvelopeGraph *addSignalGraph(QCustomPlot *plot)
{
    auto *graph = new EnvelopeGraph(plot->xAxis, plot->yAxis);
    graph->setName(QStringLiteral("Graph %1").arg(plot->graphCount() - 1));
    return graph;
}

// A pen `scale` pixels wide, for a graph drawn `scale` times its design size.
QPen scaledPen(const QColor &colour, double scale)
{
    QPen pen(colour);
    pen.setWidthF(pen.widthF() * scale);
    return pen;
}

QFont scaledFont(QFont font, double scale)
{
    font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

void styleGraph(QCPGraph *graph, const QColor &pointColour, const QColor &joinColour,
                bool withLines, double scale)
{
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle,
                                           scaledPen(pointColour, scale), QBrush(pointColour),
                                           pointSize * scale));
    if (withLines) {
        graph->setPen(scaledPen(joinColour, scale));
        graph->setLineStyle(QCPGraph::lsLine);
        graph->setBrush(Qt::NoBrush);
    } else {
        graph->setLineStyle(QCPGraph::lsNone);
    }
}

} // namespace

DisplaySignalWidget::DisplaySignalWidget(GraphKind kind, bool withEditModeAction, QWidget *parent)
    : QWidget(parent)
    , kind(kind)
    , plot(new DevicePixelPlot(this))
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
    new PressSequenceGuard(plot);

    cursorLine = std::make_unique<CursorLine>(plot);

    if (kind == GraphKind::EditCanvas)
        setUpEditCanvas();
    else
        setUpSignalGraph();
    setUpAxes();
    captions = new AxisCaptions(plot);
    setCaptionTexts(defaultKeyCaptions(kind), defaultValueCaption(kind));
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
    connect(plot, &QCustomPlot::mouseWheel, this, &DisplaySignalWidget::plotMouseWheel);

    pointDrag = new SpectrumPointDrag(kind, plot, cursorLine.get(), this);
    connect(pointDrag, &SpectrumPointDrag::needFrequencyUpdate,
            this, &DisplaySignalWidget::needFrequencyUpdate);
    connect(pointDrag, &SpectrumPointDrag::displayValueStatusBar,
            this, &DisplaySignalWidget::displayValueStatusBar);
    // Before the window records the state, so that nothing shares the values
    // the drag then writes.
    connect(pointDrag, &SpectrumPointDrag::callForSaveState,
            this, &DisplaySignalWidget::letGoOfShownVectors);
    connect(pointDrag, &SpectrumPointDrag::callForSaveState,
            this, &DisplaySignalWidget::callForSaveState);
    connect(pointDrag, &SpectrumPointDrag::needUpdateFiltered,
            this, &DisplaySignalWidget::needUpdateFiltered);
    // The partner sees a press before this graph may grab a point under it,
    // and the moves only while no point is grabbed.
    connect(plot, &QCustomPlot::mousePress, this, &DisplaySignalWidget::forwardPressToPartner);
    connect(plot, &QCustomPlot::mousePress, pointDrag, &SpectrumPointDrag::press);
    connect(plot, &QCustomPlot::mouseMove, pointDrag, &SpectrumPointDrag::move);
    connect(plot, &QCustomPlot::mouseMove, this, &DisplaySignalWidget::forwardMoveToPartner);
    connect(plot, &QCustomPlot::mouseRelease, this, &DisplaySignalWidget::forwardReleaseToPartner);
    connect(plot, &QCustomPlot::mouseRelease, pointDrag, &SpectrumPointDrag::release);
}

void DisplaySignalWidget::setUpEditCanvas()
{
    plot->setInteractions(QCP::iRangeZoom | QCP::iSelectAxes);
    canvas = new EditCanvasController(plot, cursorLine.get(), this);
    connect(canvas, &EditCanvasController::callForSaveEditModeState,
            this, &DisplaySignalWidget::callForSaveEditModeState);
    connect(canvas, &EditCanvasController::editModeNeedUpdate,
            this, &DisplaySignalWidget::editModeNeedUpdate);
}

void DisplaySignalWidget::setUpAxes()
{
    plot->xAxis->setRange(0.0, 1.0, Qt::AlignCenter);
    plot->yAxis->setRange(0.0, 2.2, Qt::AlignCenter);
    if (isSpectrum(kind))
        frequencyTicker = FrequencyAxisTicker::install(plot->xAxis);
    else
        ReadableAxisTicker::install(plot->xAxis);
    ReadableAxisTicker::install(plot->yAxis);
    xAxisDesign = designOf(plot->xAxis);
    yAxisDesign = designOf(plot->yAxis);
}

// QCustomPlot's own lengths, which differ from one side of the plot to another.
DisplaySignalWidget::AxisDesign DisplaySignalWidget::designOf(const QCPAxis *axis)
{
    return {axis->tickLabelFont(), axis->selectedTickLabelFont(), axis->padding(),
            axis->tickLabelPadding(), axis->tickLengthIn(), axis->subTickLengthIn()};
}

void DisplaySignalWidget::scaleAxis(QCPAxis *axis, const AxisDesign &design, double scale)
{
    const auto scaled = [scale](int length) { return int(std::lround(length * scale)); };
    axis->setTickLabelFont(scaledFont(design.tickLabelFont, scale));
    axis->setSelectedTickLabelFont(scaledFont(design.selectedTickLabelFont, scale));
    axis->setPadding(scaled(design.padding));
    axis->setTickLabelPadding(scaled(design.tickLabelPadding));
    axis->setTickLengthIn(scaled(design.tickLengthIn));
    axis->setSubTickLengthIn(scaled(design.subTickLengthIn));
}

void DisplaySignalWidget::setDrawingScale(double scale)
{
    if (scale == drawingScale)
        return;
    drawingScale = scale;
    plot->setGeometry(0, 0, int(std::lround(widgetWidth * scale)),
                      int(std::lround(plotHeight * scale)));
    plot->setViewport(plot->rect());
    scaleAxis(plot->xAxis, xAxisDesign, scale);
    scaleAxis(plot->yAxis, yAxisDesign, scale);
    // Rebuilt in the same style at the new size, points and view kept.
    for (int i = 0; i < plot->graphCount(); ++i) {
        QCPGraph *graph = plot->graph(i);
        QCPScatterStyle points = graph->scatterStyle();
        points.setPen(scaledPen(points.pen().color(), scale));
        points.setSize(pointSize * scale);
        graph->setScatterStyle(points);
        graph->setPen(scaledPen(graph->pen().color(), scale));
    }
    cursorLine->setScale(scale);
    captions->setScale(scale);
    requestReplot();
}

void DisplaySignalWidget::createActions(bool withEditModeAction)
{
    contextMenu =
        std::make_unique<GraphContextMenu>(this, withEditModeAction, kind != GraphKind::EditCanvas);
    connect(contextMenu->defaultScaleAction(), &QAction::triggered, this, [this] {
        plotDefaultScale();
        if (partner)
            partner->plotDefaultScale();
    });
    connect(contextMenu->displayLinesAction(), &QAction::triggered,
            this, &DisplaySignalWidget::displayWithLines);
    connect(contextMenu->savePictureAction(), &QAction::triggered,
            this, &DisplaySignalWidget::savePictureRequested);
    if (QAction *editMode = contextMenu->editModeAction())
        connect(editMode, &QAction::triggered, this, &DisplaySignalWidget::openEditMode);
}

QAction *DisplaySignalWidget::autoScalingAction() const
{
    return contextMenu->autoScalingAction();
}

QCPGraph *DisplaySignalWidget::mainGraph() const
{
    const int count = plot->graphCount();
    return count > 0 ? plot->graph(count - 1) : nullptr;
}

void DisplaySignalWidget::clearPlotContents()
{
    plot->clearPlottables();
    for (int i = plot->itemCount() - 1; i >= 0; --i) {
        QCPAbstractItem *item = plot->item(i);
        if (!cursorLine->isItem(item) && item != domainRect)
            plot->removeItem(item);
    }
}

void DisplaySignalWidget::setData(Signal *signal, bool showShadow)
{
    shownSignal = signal;
    if (pointDrag)
        pointDrag->show(signal);
    if (canvas)
        canvas->show(signal);
    const bool withLines = contextMenu->displayLinesAction()->isChecked();
    const bool withShadow = showShadow && hasShadow;
    if (signal && !withShadow) {
        // Replaced below and not drawn before: letting go of it now leaves
        // the buffers of the last periodic copies to be written over.
        // (clear() would first copy a shared buffer to keep its capacity.)
        shadowSignal = Signal();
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
            EnvelopeGraph *shadow = addSignalGraph(plot);
            shadow->setName(QStringLiteral("shadowGraph"));
            shadow->setSelectable(QCP::stNone);
            drawnShadow = shadowCopies();
            shadow->plotVectors(&drawnShadow.keys, &drawnShadow.values);
            styleGraph(shadow, Qt::gray, Qt::gray, withLines, drawingScale);
        }
        QCPGraph *graph = addSignalGraph(plot);
        if (canvas)
            canvas->plotSamples();
        styleGraph(graph, Qt::blue, lineColour, withLines, drawingScale);
        mainGraphWithLines = withLines;
    }
    // The other kinds' graphs are bound once, after the view has been fitted
    // and the periodic copies extended to cover it.
    if (kind != GraphKind::EditCanvas)
        plottedVectorsStale = true;

    if (domainRect) {
        domainRect->setVisible(true);
        positionDomainRect();
    }
    // Rescaling and extending ask for replots of their own; this graph is
    // replotted once, and the partner only when its view or data changed.
    holdReplots();
    if (partner)
        partner->holdReplots();
    if (autoScalingAction()->isChecked()) {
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

    // A copy that shares all it holds, until a drag writes into the signal.
    shadowSignal = *signal;
    shadowPeriods = {signal->leftPeriods, signal->rightPeriods};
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
        if (canvas) {
            canvas->applyScale();
            requestReplot();
        }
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

    if (canvas)
        canvas->applyScale();
}

void DisplaySignalWidget::displayWithLines(bool value)
{
    contextMenu->displayLinesAction()->setChecked(value);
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
    const QCPRange limits = keyRangeLimits(*shownSignal);
    const double lowest = limits.lower;
    const double highest = limits.upper;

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

    const Signal *partnerSignal = partner ? partner->shownSignal : nullptr;
    if (periodicCopies.extendToCover(*shownSignal, range, partnerSignal)
        && plot->graphCount() > 0) {
        plottedVectorsStale = true;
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
    bindStaleVectors();
    plot->replot();
}

void DisplaySignalWidget::releaseReplots()
{
    if (--replotHolds > 0)
        return;
    bindStaleVectors();
    if (!replotWanted)
        return;
    replotWanted = false;
    plot->replot();
}

// The main graph plots the shown signal's cached vectors, read in place:
// the graph keeps no copy of them, and values written into them (a dragged
// point) are plotted at the next replot.
void DisplaySignalWidget::bindStaleVectors()
{
    if (!plottedVectorsStale)
        return;
    plottedVectorsStale = false;
    if (!shownSignal || plot->graphCount() == 0)
        return;
    if (auto *graph = qobject_cast<EnvelopeGraph *>(mainGraph()))
        graph->plotVectors(&shownSignal->keys, &shownSignal->values);
}

DisplaySignalWidget::CopiesPreparer DisplaySignalWidget::copiesPreparer() const
{
    if (kind == GraphKind::EditCanvas || !autoScalingAction()->isChecked())
        return {};
    const bool centred = centering;
    return [centred](const Signal &signal, const PreparedPeriodicCopies &partnerCopies) {
        return preparePeriodicCopies(signal, defaultKeyRange(signal, centred), partnerCopies);
    };
}

void DisplaySignalWidget::offerPeriodicCopies(const PreparedPeriodicCopies &copies)
{
    periodicCopies.offer(copies);
}

void DisplaySignalWidget::setActive(bool on)
{
    contextMenu->setEnabled(on);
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
    contextMenu->applyDefaultTexts();
    setCaptionTexts(defaultKeyCaptions(kind), defaultValueCaption(kind));
}

void DisplaySignalWidget::applyLocalization(const LocalizationNode *node)
{
    if (!node) {
        applyDefaultTexts();
        return;
    }
    contextMenu->applyLocalization(node);
    std::array<QString, 3> keyTexts = defaultKeyCaptions(kind);
    for (std::size_t unit = 0; unit < keyTexts.size(); ++unit) {
        keyTexts[unit] = textOrFallback(
            node->elementText(QLatin1String(keyCaptionElements[unit])), keyTexts[unit]);
    }
    setCaptionTexts(keyTexts,
                    textOrFallback(node->elementText(QStringLiteral("yCaption")),
                                   defaultValueCaption(kind)));
}

void DisplaySignalWidget::setCaptionTexts(const std::array<QString, 3> &keyTexts,
                                          const QString &valueText)
{
    keyCaptions = keyTexts;
    valueCaption = valueText;
    showCaptions();
}

void DisplaySignalWidget::showCaptions()
{
    captions->setTexts(keyCaptions[static_cast<std::size_t>(frequencyScale.unit())], valueCaption);
}

void DisplaySignalWidget::setFrequencyScale(const FrequencyScale &scale)
{
    if (!frequencyTicker || scale == frequencyScale)
        return;
    frequencyScale = scale;
    frequencyTicker->setScale(scale);
    showCaptions(); // replots, with the new ticks
}

bool DisplaySignalWidget::event(QEvent *e)
{
    if (e->type() == QEvent::Leave) {
        cursorLine->hide();
        plot->replot();
        emit mouseLeave();
    }
    return QWidget::event(e);
}

bool DisplaySignalWidget::removeShadowGraph()
{
    if (plot->graphCount() != 2)
        return false;
    plot->removeGraph(0);
    drawnShadow = Signal();
    return true;
}

// The shadow signal with the periodic copies it was shown with, which a
// drag since has let go of.
Signal DisplaySignalWidget::shadowCopies() const
{
    Signal copies = shadowSignal;
    while (copies.leftPeriods < shadowPeriods.first)
        copies.extendLeft();
    while (copies.rightPeriods < shadowPeriods.second)
        copies.extendRight();
    return copies;
}

// A drag is about to write into the shown signal's values: nothing else
// here keeps them, so they are written in place. The shadow keeps the
// samples from before (shared with the undo copy), not the cached vectors.
void DisplaySignalWidget::letGoOfShownVectors()
{
    if (shownSignal)
        periodicCopies.letGoOf(*shownSignal);
    if (hasShadow && shownSignal && sameStorage(shadowSignal.values, shownSignal->values))
        shadowSignal.rebuildVectors();
}

// --- zoom and partner ------------------------------------------------------------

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
    if (partner && !pointDrag->isDragging())
        partnerRelay->move(event);
}

void DisplaySignalWidget::forwardReleaseToPartner(QMouseEvent *event)
{
    if (partner)
        partnerRelay->release(event);
}

void DisplaySignalWidget::contextMenuRequest(QPoint pos)
{
    contextMenu->popup(plot->mapToGlobal(pos));
}

} // namespace Lore
