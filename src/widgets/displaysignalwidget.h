#ifndef LORE_DISPLAYSIGNALWIDGET_H
#define LORE_DISPLAYSIGNALWIDGET_H

#include "frequencyscale.h"
#include "graphkind.h"
#include "periodiccopies.h"
#include "sampledsignal.h"

#include <QVector>
#include <QWidget>
#include <qcustomplot.h>

#include <array>
#include <functional>
#include <memory>

class QAction;

namespace Lore {

class AxisCaptions;
class CursorLine;
class EditCanvasController;
class FrequencyAxisTicker;
class GraphContextMenu;
class GraphEventRelay;
class LocalizationNode;
class SpectrumPointDrag;

// One plot of a Signal: blue circles (optionally joined by lines) over a green
// band that marks the base period, repeated periodically as the user scrolls,
// with a grey shadow of the previously shown signal on request and a red cursor
// line over the point under the mouse. Spectrum kinds let the user drag points;
// the edit canvas lets the user draw a signal point by point.
//
// The widget never owns the shown Signal: the main window does, and the widget
// changes it in place (periodic copies, dragged or drawn points). It emits a
// signal before every change it makes (callForSaveState,
// callForSaveEditModeState) and another after it (needUpdateFiltered,
// editModeNeedUpdate).
//
// The widget sets up each kind's plot (tick labels from a ReadableAxisTicker,
// captions kept clear of them by AxisCaptions), scales and clamps its view,
// keeps the periodic copies and plotted points in step, and relays panning
// and zooming to its partner; the mouse over the points goes to a SpectrumPointDrag, the
// edit canvas's to an EditCanvasController, and a PressSequenceGuard makes
// sure every press the plot handles ends in a release.
class DisplaySignalWidget : public QWidget
{
    Q_OBJECT

public:
    DisplaySignalWidget(GraphKind kind, bool withEditModeAction, QWidget *parent = nullptr);
    ~DisplaySignalWidget() override;

    // Works out a signal's prepared copies as this graph would build them at
    // its default scale, given those prepared for its partner (whose keys are
    // shared when they are the same); safe on any thread, as it reads none of
    // the widget. Empty when the graph does not rescale to show a new signal.
    using CopiesPreparer = std::function<PreparedPeriodicCopies(
        const Signal &signal, const PreparedPeriodicCopies &partnerCopies)>;
    CopiesPreparer copiesPreparer() const;
    // The next setData takes these copies instead of building its own when
    // they were built from the very signal it shows, for the very periods it
    // needs; otherwise they go unused. An empty offer withdraws the last one.
    void offerPeriodicCopies(const PreparedPeriodicCopies &copies);

    // Shows `signal` (may be null, which empties the plot). With `showShadow`,
    // the signal given to the previous call is drawn in grey underneath.
    void setData(Signal *signal, bool showShadow);
    // Enables or disables the context actions and the mouse interactions.
    void setActive(bool on);
    // Links both graphs: each pans and zooms along with the other.
    void setPartner(DisplaySignalWidget *other);

    void applyDefaultTexts();
    // Context-menu texts and axis captions ("xCaption", "yCaption", and for
    // the key axis of a spectrum read in Hz or in cycles per unit of x
    // "xCaptionHertz" and "xCaptionPerUnitOfX") from a graph group of a
    // language file; null gives the defaults.
    void applyLocalization(const LocalizationNode *node);

    // Spectrum kinds: the key axis reads its frequencies in `scale`'s unit,
    // ticks and caption alike. The keys stay the index ω, so the mouse picks
    // and drags the same points whatever the unit.
    void setFrequencyScale(const FrequencyScale &scale);

    // Draws the plot `scale` times its design size: the plot itself, its
    // texts, points and lines; the widget is resized by its owner.
    void setDrawingScale(double scale);

    GraphKind graphKind() const { return kind; }
    QAction *autoScalingAction() const;
    QCustomPlot *customPlot() const { return plot; }
    QCPRange xAxisRange() const;
    const Signal *displayedSignal() const { return shownSignal; }

signals:
    void needFrequencyUpdate(int idx, double value);
    void needUpdateFiltered();
    void editModeNeedUpdate();
    void callForSaveState();
    void callForSaveEditModeState();
    void openEditMode();
    // "Save picture..." of the context menu: the owner asks for a file.
    void savePictureRequested();
    // x is the true key of the point under the mouse (negative for the upper
    // half of a centred spectrum), index its sample in 0 ... N-1.
    void displayValueStatusBar(double x, int index);
    void mouseLeave();

public slots:
    void plotDefaultScale();
    void displayWithLines(bool value);
    void enableCentering(bool enabled);
    // Keeps the x range within three period widths of the base period and
    // extends the periodic copies of the shown signal to cover `range`.
    void plotXAxisChanged(QCPRange range);

protected:
    bool event(QEvent *e) override;

private slots:
    void plotMouseWheel(QWheelEvent *event);
    void contextMenuRequest(QPoint pos);
    void forwardPressToPartner(QMouseEvent *event);
    void forwardMoveToPartner(QMouseEvent *event);
    void forwardReleaseToPartner(QMouseEvent *event);

private:
    // The axes' own fonts and pixel lengths, at the design size.
    struct AxisDesign
    {
        QFont tickLabelFont;
        QFont selectedTickLabelFont;
        int padding;
        int tickLabelPadding;
        int tickLengthIn;
        int subTickLengthIn;
    };

    void setUpSignalGraph();
    void setUpEditCanvas();
    void setUpAxes();
    void setCaptionTexts(const std::array<QString, 3> &keyTexts, const QString &valueText);
    void showCaptions();
    void createActions(bool withEditModeAction);
    static AxisDesign designOf(const QCPAxis *axis);
    static void scaleAxis(QCPAxis *axis, const AxisDesign &design, double scale);

    QCPGraph *mainGraph() const;
    void clearPlotContents();
    void positionDomainRect();
    // Replots asked for between holdReplots() and the matching
    // releaseReplots() are made once, at the release.
    void holdReplots();
    void requestReplot();
    void releaseReplots();
    void bindStaleVectors();

    bool removeShadowGraph();
    Signal shadowCopies() const;
    void letGoOfShownVectors();
    Qt::Orientations wheelZoomDirections() const;

    GraphKind kind;
    QCustomPlot *plot;
    Signal *shownSignal = nullptr;
    // The signal given to the previous setData, drawn in grey under the next
    // one on request, with the periodic copies it had then; and the copy the
    // shadow graph reads while it is shown.
    Signal shadowSignal;
    std::pair<int, int> shadowPeriods{0, 0};
    bool hasShadow = false;
    Signal drawnShadow;
    bool centering = false;
    QCPItemRect *domainRect = nullptr;
    std::unique_ptr<CursorLine> cursorLine;
    AxisCaptions *captions = nullptr;  // a child of the plot
    // The key caption for each FrequencyScale::Unit, and the value caption.
    std::array<QString, 3> keyCaptions;
    QString valueCaption;
    // The key axis of a spectrum kind, and the unit it reads.
    QSharedPointer<FrequencyAxisTicker> frequencyTicker;
    FrequencyScale frequencyScale;
    // The mouse over the points of the other kinds, and on the edit canvas;
    // each kind has one of them.
    SpectrumPointDrag *pointDrag = nullptr;
    EditCanvasController *canvas = nullptr;
    std::unique_ptr<GraphContextMenu> contextMenu;
    DisplaySignalWidget *partner = nullptr;
    int replotHolds = 0;
    bool replotWanted = false;
    // The main graph is bound to the shown signal's cached vectors at the
    // next replot.
    bool plottedVectorsStale = false;
    bool mainGraphWithLines = false;  // the style the main graph was built with
    double drawingScale = 1.0;        // of the plot, its texts, points and lines
    AxisDesign xAxisDesign; // the axes' own, at the design size
    AxisDesign yAxisDesign;
    PeriodicCopies periodicCopies;
    std::unique_ptr<GraphEventRelay> partnerRelay;
};

} // namespace Lore

#endif // LORE_DISPLAYSIGNALWIDGET_H
