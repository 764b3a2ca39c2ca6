/*
 * Drives the signal graph widget with synthetic mouse, wheel and menu events and checks the view
 * ranges, the plotted points, the samples of the shown signal and the emitted Qt signals. A case
 * usually builds a ShownGraph, which hands the address of its own Signal to the widget; the widget
 * adds periodic copies to that object and writes dragged values into it, so results are read both
 * from the plot and from the signal. Pixel positions are computed from the current axis ranges and
 * stand for the intended point only while those ranges hold. Expected copies come from fresh
 * signals extended by the same number of periods.
 */
#include "displaysignalwidget.h"
#include "graphpoints.h"
#include "localizationnode.h"
#include "readableaxisticker.h"
#include "sampledsignal.h"

#include "fuzzycompare.h"
#include "graphmouse.h"
#include "plottedpoints.h"
#include "ticklabelboxes.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Lore::DisplaySignalWidget;
using Lore::GraphKind;
using Lore::Signal;
using namespace GraphMouse;

// Lets QVariant carry a GraphKind, which QTest::addColumn and QFETCH need for the kind columns of
// the data tables. It has to stand outside any namespace and ahead of the first use of the type as
// a column.
Q_DECLARE_METATYPE(Lore::GraphKind)

namespace {

// The bound of a phase in radians: a phase point pulled too far is expected to stop at this value
// or at its negative.
const double pi = 3.141592653589793;

// Builds a signal of the given points alone; periodic copies are added later, by a graph or by
// extendLeft and extendRight. The points may come unsorted: keys given as 2, 0, 1 are read back as
// 0, 1, 2.
Signal signalOf(const QVector<double> &xs, const QVector<double> &ys)
{
    return Signal(xs, ys);
}

// Eight keys one apart, so one period is (7 - 0) + 1 = 8 long: the copies of sample i lie at i + 8
// and i - 8, and its mirror in a spectrum is sample 8 - i.
QVector<double> zeroToSeven()
{
    return {0, 1, 2, 3, 4, 5, 6, 7};
}

// Symmetric, as a magnitude drag keeps it: entry i equals entry 8 - i, such as 0.8 at 3 and 5. The
// extremes 0.3 and 4.0 span 3.7, and a tenth of that at either end gives the default view -0.07 to
// 4.37. Press positions and expected ranges further down depend on these numbers.
const QVector<double> magnitudes{4.0, 1.0, 0.5, 0.8, 0.3, 0.8, 0.5, 1.0};
// Antisymmetric: entry 8 - i is the negative of entry i, such as -2.0 at 2 and 2.0 at 6, while 0
// and 4 have no partner. The extremes -2 and 3 give the default view -2.5 to 3.5.
const QVector<double> phases{0.0, 1.0, -2.0, 0.5, 3.0, -0.5, 2.0, -1.0};
// All eight values differ and none mirrors another, so a value taken from a wrong index shows up.
// They run from -1 to 1, which makes the default view -1.2 to 1.2.
const QVector<double> timeValues{1.0, -0.5, 0.25, 0.75, -1.0, 0.5, 0.0, 0.9};

// Every graph kind with a row name.
const QVector<QPair<GraphKind, const char *>> allKinds{{GraphKind::Original, "original"},
                                                       {GraphKind::Filtered, "filtered"},
                                                       {GraphKind::Magnitude, "magnitude"},
                                                       {GraphKind::Phase, "phase"},
                                                       {GraphKind::EditCanvas, "edit canvas"}};

// A graph widget showing its own signal, as the main window would hold it.
struct ShownGraph
{
    // Centring is set before the signal is handed over, so the first drawing already uses the
    // wanted view. The widget gets the address of the member, not of the argument: later changes
    // to `signal` are changes to what the widget shows, and another setData call makes it redraw
    // from them.
    ShownGraph(GraphKind kind, const Signal &shown, bool centred = false)
        : signal(shown), widget(kind, false)
    {
        widget.applyDefaultTexts();
        widget.enableCentering(centred);
        widget.setData(&signal, false);
    }
    QCustomPlot *plot() const { return widget.customPlot(); }
    // The current signal's graph is the last one, because a shadow, when there is one, takes index
    // 0. With no signal shown there is no graph and the index would be -1, so call this after a
    // signal has been set.
    QCPGraph *mainGraph() const { return plot()->graph(plot()->graphCount() - 1); }

    // Declared before the widget, so it is constructed first and destroyed last: the widget holds
    // its address for as long as it lives.
    Signal signal;
    DisplaySignalWidget widget;
};

// Finds the line by its type among the plot's items, so it depends on the cursor line being the
// first line item. Null when the plot has none, which callers check where the line's presence is
// itself under test.
QCPItemLine *cursorLineOf(const QCustomPlot *plot)
{
    for (int i = 0; i < plot->itemCount(); ++i) {
        if (auto *line = qobject_cast<QCPItemLine *>(plot->item(i)))
            return line;
    }
    return nullptr;
}

// Finds the band that marks the base period, again by type. Null for an edit canvas, which has no
// band; callers use that to skip the checks on it.
QCPItemRect *domainRectOf(const QCustomPlot *plot)
{
    for (int i = 0; i < plot->itemCount(); ++i) {
        if (auto *rect = qobject_cast<QCPItemRect *>(plot->item(i)))
            return rect;
    }
    return nullptr;
}

// The base samples in ascending x, without periodic copies. `signal.values` holds the copies as
// well: with one copy on either side of eight samples it has 24 entries where this has 8.
QVector<double> sampleValues(const Signal &signal)
{
    return signal.samples.values().toVector();
}

// The tolerance absorbs rounding in the margin arithmetic, such as 7 + 0.7. A view shifted by a
// single pixel still fails: the 8.4 units of the default view over at most 470 pixels make a pixel
// more than 0.01 units.
void compareRange(const QCPRange &actual, double lower, double upper)
{
    LORE_COMPARE_NEAR(actual.lower, lower, 1e-9);
    LORE_COMPARE_NEAR(actual.upper, upper, 1e-9);
}

// `signal` with the periodic copies Signal::extendLeft/extendRight add.
Signal extended(Signal signal, int left, int right)
{
    // Works on the by-value parameter, so the caller's signal stays unextended and can serve for
    // several expectations with different counts.
    for (int block = 0; block < left; ++block)
        signal.extendLeft();
    for (int block = 0; block < right; ++block)
        signal.extendRight();
    return signal;
}

QMenu *openPopupMenu()
{
    // A popup menu is a top-level widget of its own, not a child of the plot, so it has to be
    // looked for among all windows. The visibility test passes over a menu that has been closed
    // but not yet deleted.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<QMenu *>(widget);
        if (menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

} // namespace

// Qt Test runs these slots in the order of declaration, each one once per row of the slot with the
// same name and the suffix _data. Widgets and signals are locals of the test functions, so a row
// starts from fresh ones and does not depend on the rows before it.
class TestDisplaySignalWidget : public QObject
{
    Q_OBJECT

private slots:
    // Construction, drawing and scaling.
    void construction_data();
    void construction();
    void defaultTextsAndLocalization();
    void smallAndLargeValuesGetDistinctLabels_data();
    void smallAndLargeValuesGetDistinctLabels();
    void captionsKeepClearOfTickLabels_data();
    void captionsKeepClearOfTickLabels();
    void defaultScale_data();
    void defaultScale();
    void shadowShowsThePreviousSignal();
    void shadowAfterADragShowsTheSignalBeforeIt();
    void redrawsDropTheShadow();
    void shadowGoesAtFirstPressOrWheel_data();
    void shadowGoesAtFirstPressOrWheel();
    void nullSignalEmptiesThePlot();
    void periodicCopiesAppearWhileScrolling();
    void zoomOutStopsAtThreePeriodWidths();
    void copiesAreTheSignalsOwnExtensions_data();
    void copiesAreTheSignalsOwnExtensions();
    void offeredCopiesShowWhatTheGraphBuilds_data();
    void offeredCopiesShowWhatTheGraphBuilds();
    void graphsHoldNoCopyOfTheirSignal_data();
    void graphsHoldNoCopyOfTheirSignal();
    void longDragPastTheEdgeKeepsAUsableRange();
    void degeneratePeriodShowsWithoutCopies();
    void inactiveGraphIgnoresTheMouse();
    void contextMenuAndItsActions();

    // Hover, dragging, partners.
    void hoverReadOut_data();
    void hoverReadOut();
    void hoverHalfwayPicksTheRightPoint();
    void leavingHidesTheCursorLine();
    void grabTolerance_data();
    void grabTolerance();
    void onlyTheLeftButtonGrabs();
    void densePointsAreGrabbedWithinEightPixels_data();
    void densePointsAreGrabbedWithinEightPixels();
    void grabThatChangesNothingAsksForNoUndoCopy_data();
    void grabThatChangesNothingAsksForNoUndoCopy();
    void dragWritesTheCachedValuesInPlace_data();
    void dragWritesTheCachedValuesInPlace();
    void dragMirrorsTheSample_data();
    void dragMirrorsTheSample();
    void dragClampsTheValue_data();
    void dragClampsTheValue();
    void releaseRescalesOnlyOutOfView_data();
    void releaseRescalesOnlyOutOfView();
    void partnerPansByTheSameAmount();
    void partnerStaysWhileAPointIsDragged();
    void partnersShowingOneSignalStayApart();
    void partnersSharingKeysStayApartWhileDragged();
    void wheelZoomDirectionsInBothPartners_data();
    void wheelZoomDirectionsInBothPartners();
};

// --- construction, drawing and scaling -------------------------------------------

void TestDisplaySignalWidget::construction_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<QString>("xCaption");
    QTest::addColumn<QString>("yCaption");
    QTest::addColumn<bool>("hasDomainRect");
    QTest::addColumn<bool>("pans");

    QTest::newRow("original") << GraphKind::Original << "x" << "f(x)" << true << true;
    QTest::newRow("filtered") << GraphKind::Filtered << "x" << "f(x)" << true << true;
    QTest::newRow("magnitude") << GraphKind::Magnitude << "ω" << "|F(ω)|" << true << true;
    QTest::newRow("phase") << GraphKind::Phase << "ω" << "arg F(ω) [rad]" << true << true;
    QTest::newRow("edit canvas") << GraphKind::EditCanvas << "x" << "f(x)" << false << false;
}

void TestDisplaySignalWidget::construction()
{
    QFETCH(GraphKind, kind);
    QFETCH(QString, xCaption);
    QFETCH(QString, yCaption);
    QFETCH(bool, hasDomainRect);
    QFETCH(bool, pans);

    // No signal is set here, so the checks below describe the state straight after construction,
    // including the view ranges used until a first signal arrives.
    DisplaySignalWidget widget(kind, true);
    QCustomPlot *plot = widget.customPlot();
    QCOMPARE(widget.size(), QSize(470, 300));
    QCOMPARE(plot->geometry(), QRect(0, 0, 470, 270));
    QCOMPARE(widget.graphKind(), kind);

    auto *xLabel = plot->findChild<QLabel *>(QStringLiteral("xAxisLabel"));
    auto *yLabel = plot->findChild<QLabel *>(QStringLiteral("yAxisLabel"));
    QVERIFY(xLabel && yLabel);
    QCOMPARE(xLabel->text(), xCaption);
    QCOMPARE(yLabel->text(), yCaption);
    QCOMPARE(xLabel->font().pointSize(), 10);
    QCOMPARE(yLabel->font().pointSize(), 10);
    // The value caption above the plot area, right of the value axis; the
    // key caption right of the plot area, above the key axis's level.
    const QRect area = plot->axisRect()->rect();
    QVERIFY(plot->rect().contains(yLabel->geometry()));
    QVERIFY(plot->rect().contains(xLabel->geometry()));
    QVERIFY(yLabel->geometry().bottom() < area.top());
    QVERIFY(yLabel->geometry().left() > area.left());
    QVERIFY(xLabel->geometry().left() > area.right());
    QVERIFY(xLabel->geometry().bottom() <= area.bottom());

    // The ranges of a plot without a signal: neither comes from a default scale, which would put
    // its margins around data.
    compareRange(plot->xAxis->range(), -0.5, 0.5);
    compareRange(plot->yAxis->range(), -1.1, 1.1);
    // The tickers decide how tick values are written; QCustomPlot's own default ticker would fail
    // this cast. Both axes need the replacement, since the label tests rely on it for tiny and
    // large values.
    QVERIFY(dynamic_cast<Lore::ReadableAxisTicker *>(plot->xAxis->ticker().data()));
    QVERIFY(dynamic_cast<Lore::ReadableAxisTicker *>(plot->yAxis->ticker().data()));

    // Compares presence with the expected flag in both directions, so a band on the edit canvas
    // fails just as a missing one on the other kinds does.
    QCOMPARE(domainRectOf(plot) != nullptr, hasDomainRect);
    // The line exists from the start but stays hidden until the mouse first moves over a point.
    QVERIFY(cursorLineOf(plot) && !cursorLineOf(plot)->visible());
    // An edit canvas leaves out range dragging but keeps wheel zoom and axis selection. The flags
    // set here are also what setActive(true) has to restore.
    QCOMPARE(plot->interactions().testFlag(QCP::iRangeDrag), pans);
    QVERIFY(plot->interactions().testFlag(QCP::iRangeZoom));
    QVERIFY(plot->interactions().testFlag(QCP::iSelectAxes));

    QVERIFY(widget.autoScalingAction()->isCheckable());
    QVERIFY(widget.autoScalingAction()->isChecked());
    auto *lines = widget.findChild<QAction *>(QStringLiteral("actionDisplayLines"));
    QVERIFY(lines && lines->isCheckable() && !lines->isChecked());
}

void TestDisplaySignalWidget::defaultTextsAndLocalization()
{
    DisplaySignalWidget withEdit(GraphKind::Original, true);
    DisplaySignalWidget withoutEdit(GraphKind::Filtered, false);
    QVERIFY(!withoutEdit.findChild<QAction *>(QStringLiteral("actionEditMode")));

    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral(
        "<language name=\"Deutsch\"><window name=\"MainWindow\">"
        "<UIElement name=\"originalGraph\">"
        "<UIElement name=\"actionDefaultScale\"><text>Standardmaßstab</text></UIElement>"
        "<UIElement name=\"actionDisplayLines\"><text></text></UIElement>"
        "<UIElement name=\"actionEditMode\"><text>Bearbeiten</text></UIElement>"
        "<UIElement name=\"actionSavePicture\"><text>Bild speichern…</text></UIElement>"
        "<UIElement name=\"yCaption\"><text>Auslenkung f(x)</text></UIElement>"
        "</UIElement></window></language>")));
    // Steps from the root `language` to `window` and on to the `originalGraph` group, because the
    // widget looks up its texts directly below the node it is given. A node one level higher would
    // hold none of them.
    const QDomElement group = document.documentElement().firstChildElement().firstChildElement();
    const Lore::LocalizationNode node(QStringLiteral("Deutsch"), QStringLiteral("de"), document, group);

    // The action has to exist, since the result of findChild is dereferenced at once. That is why
    // the edit action of the widget built without one is tested with findChild itself further up.
    const auto text = [](const DisplaySignalWidget &w, const char *name) {
        return w.findChild<QAction *>(QLatin1String(name))->text();
    };
    withEdit.applyLocalization(&node);
    QCOMPARE(text(withEdit, "actionDefaultScale"), QStringLiteral("Standardmaßstab"));
    // Its entry is in the group but has an empty text, and an empty text counts as none: the
    // built-in English one is used. The next check covers an action with no entry at all, with the
    // same result.
    QCOMPARE(text(withEdit, "actionDisplayLines"), QStringLiteral("Display with lines in this graph"));
    QCOMPARE(text(withEdit, "actionAutoScaling"), QStringLiteral("Automatic scaling"));
    QCOMPARE(text(withEdit, "actionEditMode"), QStringLiteral("Bearbeiten"));
    QCOMPARE(text(withEdit, "actionSavePicture"), QStringLiteral("Bild speichern…"));
    const auto caption = [](const DisplaySignalWidget &w, const char *name) {
        return w.customPlot()->findChild<QLabel *>(QLatin1String(name))->text();
    };
    QCOMPARE(caption(withEdit, "yAxisLabel"), QStringLiteral("Auslenkung f(x)"));
    QCOMPARE(caption(withEdit, "xAxisLabel"), QStringLiteral("x"));  // not in the group

    // A null node brings back the built-in texts, captions included, so a translation applied
    // earlier leaves nothing behind.
    withEdit.applyLocalization(nullptr);
    QCOMPARE(caption(withEdit, "yAxisLabel"), QStringLiteral("f(x)"));
    QCOMPARE(text(withEdit, "actionDefaultScale"), QStringLiteral("Default scale in this graph"));
    QCOMPARE(text(withEdit, "actionEditMode"), QStringLiteral("Open edit mode"));
    QCOMPARE(text(withEdit, "actionSavePicture"), QStringLiteral("Save picture…"));

    // The group also holds a text for the edit action, which this widget does not have; the
    // remaining texts must be applied all the same.
    withoutEdit.applyLocalization(&node);
    QCOMPARE(text(withoutEdit, "actionDefaultScale"), QStringLiteral("Standardmaßstab"));
}

// Signals of tiny, large and offset values: every value label says which
// value its tick stands for, and all fit in the plot.
void TestDisplaySignalWidget::smallAndLargeValuesGetDistinctLabels_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<double>("offset");

    // Five value shapes for each of the five kinds, 25 rows. The offset rows matter most: near
    // 1234567 with amplitude 3 the ticks differ in the seventh digit, so labels cut to fewer
    // digits would coincide.
    for (const auto &[kind, name] : allKinds) {
        QTest::addRow("%s, amplitude 2e-5", name) << kind << 2e-5 << 0.0;
        QTest::addRow("%s, near 1e-3", name) << kind << 2e-4 << 1.1e-3;
        QTest::addRow("%s, near -0.00123", name) << kind << 1e-5 << -0.00123;
        QTest::addRow("%s, amplitude 1234567", name) << kind << 1234567.0 << 0.0;
        QTest::addRow("%s, near 1234567", name) << kind << 3.0 << 1234567.0;
    }
}

void TestDisplaySignalWidget::smallAndLargeValuesGetDistinctLabels()
{
    QFETCH(GraphKind, kind);
    QFETCH(double, amplitude);
    QFETCH(double, offset);

    QVector<double> ys;
    // timeValues runs from -1 to 1, so the signal reaches exactly `amplitude` to either side of
    // `offset`.
    for (const double value : timeValues)
        ys.append(offset + amplitude * value);
    ShownGraph shown(kind, signalOf(zeroToSeven(), ys));
    shown.widget.plotDefaultScale();  // the edit canvas fits no signal by itself
    // The same range the default scale gives the other kinds: the values span 2 amplitudes and a
    // tenth of that is the margin, hence 1.2 to either side. For offset 1.1e-3 and amplitude 2e-4
    // the view is 0.00086 to 0.00134.
    shown.plot()->yAxis->setRange(offset - 1.2 * amplitude, offset + 1.2 * amplitude);
    shown.plot()->replot();

    const QVector<QString> labels = shown.plot()->yAxis->tickVectorLabels();
    const QByteArray shownLabels = QStringList(labels.toList()).join(" | ").toUtf8();
    // With fewer labels the comparison of neighbours below would prove little or nothing. The
    // joined labels go into each failure message so that a failing row shows the whole axis.
    QVERIFY2(labels.size() >= 3, shownLabels.constData());
    // Comparing neighbours is enough, because ticks ascend and labels that round to the same text
    // lie next to each other.
    for (int i = 1; i < labels.size(); ++i)
        QVERIFY2(labels[i] != labels[i - 1], shownLabels.constData());
    // Three fixed decimals would write every tick around 2e-5 as 0.000, so that text must not
    // appear even for the tick at zero.
    QVERIFY2(!labels.contains(QStringLiteral("0.000")), shownLabels.constData());
    for (const QRect &box : TickLabelBoxes::ofAxis(shown.plot()->yAxis))
        QVERIFY2(shown.plot()->rect().contains(box), shownLabels.constData());
}

// Every kind, with its own captions and with long ones from a language file,
// over signals whose tick labels are short and long: no caption touches a
// tick label, and each lies wholly in the plot.
void TestDisplaySignalWidget::captionsKeepClearOfTickLabels_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<QString>("xCaption");
    QTest::addColumn<QString>("yCaption");

    // The y values alone; the test numbers the keys from 0. The shapes differ in the width of
    // their value labels, and the wider those are, the further the plot area moves right, taking
    // the captions' surroundings with it.
    const QVector<QPair<QVector<double>, const char *>> signalValues{
        {{}, "no signal"},
        {timeValues, "ordinary"},
        {{2e-5, -1e-5, 0.5e-5, 0, -2e-5, 1e-5, 1.5e-5, -0.5e-5}, "tiny"},
        {{1234567, -80000, 5, 900000, -1234567, 3, 0, 42}, "large"},
        {{-0.00123, -0.00121, -0.00125, -0.00122, -0.0012, -0.00124, -0.00123, -0.0012},
         "near -0.00123"}};
    for (const auto &[kind, kindName] : allKinds) {
        for (const auto &[ys, signalName] : signalValues) {
            // Empty captions stand for the built-in ones, since an empty text in a language node
            // falls back to the default. With the long pair this makes 5 kinds times 5 signals
            // times 2 caption sets, 50 rows.
            QTest::addRow("%s, %s", kindName, signalName) << kind << ys << QString() << QString();
            QTest::addRow("%s, %s, long captions", kindName, signalName)
                << kind << ys << QStringLiteral("Frequenz ω") << QStringLiteral("arg F(ω) [rad]");
        }
    }
}

void TestDisplaySignalWidget::captionsKeepClearOfTickLabels()
{
    QFETCH(GraphKind, kind);
    QFETCH(QVector<double>, ys);
    QFETCH(QString, xCaption);
    QFETCH(QString, yCaption);

    QVector<double> xs;
    for (int i = 0; i < ys.size(); ++i)
        xs.append(i);
    Signal signal(xs, ys);
    DisplaySignalWidget widget(kind, true);
    QDomDocument document;
    // A minimal group with just the two captions is enough, as the widget reads its entries
    // directly below the given node. Both placeholders are filled in one arg call, so text
    // inserted for the first is not searched for the second.
    QVERIFY(document.setContent(QStringLiteral(
        "<group><UIElement name=\"xCaption\"><text>%1</text></UIElement>"
        "<UIElement name=\"yCaption\"><text>%2</text></UIElement></group>")
                                    .arg(xCaption, yCaption)));
    const Lore::LocalizationNode node(QStringLiteral("Deutsch"), QStringLiteral("de"), document,
                                      document.documentElement());
    widget.applyLocalization(&node);
    // The row without values passes null instead of an empty signal, so the captions are also
    // checked on a plot that shows nothing.
    widget.setData(ys.isEmpty() ? nullptr : &signal, false);
    widget.plotDefaultScale();
    QCustomPlot *plot = widget.customPlot();
    // The tick labels, and with them the positions to compare, belong to the last replot, so one
    // has to follow the change of scale.
    plot->replot();

    // The returned texts name the caption and the label it touches, which makes them the failure
    // message as they are.
    const QStringList touching = TickLabelBoxes::captionsOnTickLabels(plot);
    QVERIFY2(touching.isEmpty(), qPrintable(touching.join("; ")));
    for (const QLabel *caption : plot->findChildren<QLabel *>())
        QVERIFY2(plot->rect().contains(caption->geometry()), qPrintable(caption->text()));
}

void TestDisplaySignalWidget::defaultScale_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<QVector<double>>("expectedX");
    QTest::addColumn<QVector<double>>("expectedY");

    // A tenth of the data's span is added at either end: 0.7 for the keys 0 to 7 and 0.2 for the
    // values -1 to 1.
    QTest::newRow("eight samples") << GraphKind::Original << false << zeroToSeven() << timeValues
                                   << QVector<double>{-0.7, 7.7} << QVector<double>{-1.2, 1.2};
    // Centred, the eight points are shown at -3 to 4 instead of 0 to 7, and the margin 0.7 gives
    // -3.7 to 4.7. The values are not shifted.
    QTest::newRow("centred spectrum") << GraphKind::Magnitude << true << zeroToSeven() << magnitudes
                                      << QVector<double>{-3.7, 4.7} << QVector<double>{-0.07, 4.37};
    // A single point has no span to take a tenth of, so half a unit is left on either side: 2
    // becomes 1.5 to 2.5 and 0.7 becomes 0.2 to 1.2.
    QTest::newRow("one constant sample") << GraphKind::Filtered << false << QVector<double>{2}
                                         << QVector<double>{0.7} << QVector<double>{1.5, 2.5}
                                         << QVector<double>{0.2, 1.2};
    QTest::newRow("empty edit canvas") << GraphKind::EditCanvas << false << QVector<double>{}
                                       << QVector<double>{} << QVector<double>{-4, 4}
                                       << QVector<double>{-2, 2};
    // An edit canvas keeps 4 units free beyond the first and last key, so 0 to 3 becomes -4 to 7.
    // The values fit into -2 to 2, which therefore stays.
    QTest::newRow("small drawing") << GraphKind::EditCanvas << false << QVector<double>{0, 1, 2, 3}
                                   << QVector<double>{0.5, 1, 0.5, 0} << QVector<double>{-4, 7}
                                   << QVector<double>{-2, 2};
    // Values above 2 leave the standard height, and then the ordinary margin rule applies: 0 to 3
    // with a tenth of 3 at either end is -0.3 to 3.3.
    QTest::newRow("tall drawing") << GraphKind::EditCanvas << false << QVector<double>{0, 1}
                                  << QVector<double>{0, 3} << QVector<double>{-4, 5}
                                  << QVector<double>{-0.3, 3.3};
}

void TestDisplaySignalWidget::defaultScale()
{
    QFETCH(GraphKind, kind);
    QFETCH(bool, centred);
    QFETCH(QVector<double>, xs);
    QFETCH(QVector<double>, ys);
    QFETCH(QVector<double>, expectedX);
    QFETCH(QVector<double>, expectedY);

    // The checks right after this construction cover the scaling that setData does by itself,
    // before plotDefaultScale is called.
    ShownGraph graph(kind, signalOf(xs, ys), centred);
    compareRange(graph.plot()->xAxis->range(), expectedX[0], expectedX[1]);
    compareRange(graph.plot()->yAxis->range(), expectedY[0], expectedY[1]);

    // The default-scale action brings the view back after a change.
    graph.plot()->xAxis->setRange(1.0, 2.0);
    graph.widget.plotDefaultScale();
    compareRange(graph.plot()->xAxis->range(), expectedX[0], expectedX[1]);

    // Skipped for the edit canvas, which has no band. That also keeps the row without samples away
    // from xs.first() and xs.last(), which need at least one entry.
    if (QCPItemRect *rect = domainRectOf(graph.plot())) {
        QVERIFY(rect->visible());
        // The band starts at the first base sample and ends at the last, so it is 7 wide for eight
        // samples, not a full period of 8. Centred, it starts at -3.
        const double start = centred ? -3.0 : xs.first();
        LORE_COMPARE_NEAR(rect->topLeft->coords().x(), start, 1e-12);
        LORE_COMPARE_NEAR(rect->bottomRight->coords().x(), start + (xs.last() - xs.first()), 1e-12);
        // The band reaches so far up and down that no ordinary value range shows its upper or
        // lower edge, and it need not follow vertical zooming.
        QVERIFY(rect->topLeft->coords().y() > 1e11 && rect->bottomRight->coords().y() < -1e11);
    }
}

void TestDisplaySignalWidget::shadowShowsThePreviousSignal()
{
    ShownGraph graph(GraphKind::Original, signalOf(zeroToSeven(), timeValues));
    Signal next = signalOf({0, 1, 2}, {5, 6, 7});
    // The signal shown so far and the new one differ in length and values, so the checks below can
    // tell which of the two each graph plots.
    graph.widget.setData(&next, true);

    QCustomPlot *plot = graph.plot();
    // The shadow comes first: graphs on the same layer are drawn in order, and the current points
    // must lie over the grey ones.
    QCOMPARE(plot->graphCount(), 2);
    QCOMPARE(plot->graph(0)->name(), QStringLiteral("shadowGraph"));
    QCOMPARE(plot->graph(0)->scatterStyle().brush().color(), QColor(Qt::gray));
    QCOMPARE(plot->graph(0)->lineStyle(), QCPGraph::lsNone);
    QCOMPARE(plot->graph(1)->scatterStyle().pen().color(), QColor(Qt::blue));
    // The shadow is the signal shown before, with the copies it had then.
    QCOMPARE(plottedPoints(plot->graph(0)).first.size(), graph.signal.keys.size());
    QCOMPARE(plottedPoints(plot->graph(0)).first.first(), graph.signal.keys.first());
    QCOMPARE(plottedPoints(plot->graph(1)).first.size(), next.keys.size());
    // The cursor line and the period band survive every redraw.
    QCOMPARE(plot->itemCount(), 2);
    QVERIFY(cursorLineOf(plot) && domainRectOf(plot));

    // Showing the same signal again puts its own shadow under it.
    graph.widget.setData(&next, true);
    QCOMPARE(plot->graphCount(), 2);
    QCOMPARE(plottedPoints(plot->graph(0)), plottedPoints(plot->graph(1)));
}

// A drag changes the shown signal in place; the next shadow is the signal
// as it was shown before the drag, periodic copies and all.
void TestDisplaySignalWidget::shadowAfterADragShowsTheSignalBeforeIt()
{
    ShownGraph graph(GraphKind::Magnitude, signalOf(zeroToSeven(), magnitudes));
    // Copied after the constructor has shown the signal, so it already holds the periodic copies.
    // It is compared whole with the shadow at the end.
    const Signal before = graph.signal;
    QCustomPlot *plot = graph.plot();
    // Sample 2 has the value 0.5. The press has to hit it, or the gesture would pan the view and
    // leave the samples alone.
    const QPoint from = pixelAt(plot, 2.0, magnitudes[2]);
    press(plot, from);
    move(plot, from + QPoint(0, -30), Qt::LeftButton);
    release(plot, from + QPoint(0, -30));
    QVERIFY(sampleValues(graph.signal) != magnitudes);

    // The same object as before, by now with dragged values in it. Taking the shadow from the
    // signal at this point would show the new values twice, so the graph must have kept the old
    // ones from before the first write.
    graph.widget.setData(&graph.signal, true);
    QCOMPARE(plot->graphCount(), 2);
    QCOMPARE(plottedPoints(plot->graph(0)), qMakePair(before.keys, before.values));
    QCOMPARE(plottedPoints(plot->graph(1)), qMakePair(graph.signal.keys, graph.signal.values));
}

void TestDisplaySignalWidget::redrawsDropTheShadow()
{
    ShownGraph graph(GraphKind::Magnitude, signalOf(zeroToSeven(), magnitudes));
    graph.widget.setData(&graph.signal, true);
    QCOMPARE(graph.plot()->graphCount(), 2);

    // Changing the drawing style redraws without a shadow request, so the second graph goes. The
    // shown signal stays, now joined by orange lines.
    graph.widget.displayWithLines(true);
    QCOMPARE(graph.plot()->graphCount(), 1);
    QCOMPARE(graph.mainGraph()->lineStyle(), QCPGraph::lsLine);
    QCOMPARE(graph.mainGraph()->pen().color(), QColor(255, 165, 0, 255));
    QVERIFY(graph.widget.findChild<QAction *>(QStringLiteral("actionDisplayLines"))->isChecked());

    // The line setting persists over setData and holds for the shadow too, which gets a grey pen
    // instead of the orange one.
    graph.widget.setData(&graph.signal, true);
    QCOMPARE(graph.plot()->graph(0)->lineStyle(), QCPGraph::lsLine);
    QCOMPARE(graph.plot()->graph(0)->pen().color(), QColor(Qt::gray));
    // Centring redraws and rescales at once, without another setData: the view moves from -0.7 ...
    // 7.7 to -3.7 ... 4.7.
    graph.widget.enableCentering(true);
    QCOMPARE(graph.plot()->graphCount(), 1);
    compareRange(graph.plot()->xAxis->range(), -3.7, 4.7);
}

void TestDisplaySignalWidget::shadowGoesAtFirstPressOrWheel_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<bool>("byWheel");

    QTest::newRow("press, original") << GraphKind::Original << false;
    QTest::newRow("press, phase") << GraphKind::Phase << false;
    QTest::newRow("wheel, filtered") << GraphKind::Filtered << true;
    QTest::newRow("wheel, magnitude") << GraphKind::Magnitude << true;
}

void TestDisplaySignalWidget::shadowGoesAtFirstPressOrWheel()
{
    QFETCH(GraphKind, kind);
    QFETCH(bool, byWheel);

    ShownGraph graph(kind, signalOf(zeroToSeven(), magnitudes));
    graph.widget.setData(&graph.signal, true);
    QCOMPARE(graph.plot()->graphCount(), 2);

    // A spot between samples 2 and 3 (values 0.5 and 0.8) but high above both, so the press grabs
    // no point. The shadow thus goes because of the press itself, not because of a drag.
    const QPoint empty = pixelAt(graph.plot(), 2.5, 3.5);
    if (byWheel) {
        turnWheel(graph.plot(), empty, 1);
    } else {
        press(graph.plot(), empty);
        release(graph.plot(), empty);
    }
    QCOMPARE(graph.plot()->graphCount(), 1);
    QVERIFY(graph.plot()->graph(0)->name() != QStringLiteral("shadowGraph"));
    // The remaining graph is the current signal with its copies, not the former shadow under a new
    // name.
    QCOMPARE(plottedPoints(graph.plot()->graph(0)).first.size(), graph.signal.keys.size());
}

void TestDisplaySignalWidget::nullSignalEmptiesThePlot()
{
    ShownGraph graph(GraphKind::Original, signalOf(zeroToSeven(), timeValues));
    // A shadow is asked for, yet none appears: without a signal the plot holds no graph at all.
    // The cursor line and the band are items, not graphs, and stay.
    graph.widget.setData(nullptr, true);
    QCOMPARE(graph.plot()->graphCount(), 0);
    QCOMPARE(graph.widget.displayedSignal(), nullptr);
    QCOMPARE(graph.plot()->itemCount(), 2);

    // Mouse actions on the empty graph do nothing.
    QSignalSpy readOut(&graph.widget, &DisplaySignalWidget::displayValueStatusBar);
    // With no signal there is no nearest point to look up, so neither the hover nor the zoom may
    // emit a read-out.
    move(graph.plot(), plotCentre(graph.plot()));
    turnWheel(graph.plot(), plotCentre(graph.plot()), 1);
    QCOMPARE(readOut.count(), 0);
}

void TestDisplaySignalWidget::periodicCopiesAppearWhileScrolling()
{
    ShownGraph graph(GraphKind::Original, signalOf(zeroToSeven(), timeValues));
    QCustomPlot *plot = graph.plot();
    // The default view -0.7 ... 7.7 already needs one copy on either side.
    QCOMPARE(graph.signal.leftPeriods, 1);
    QCOMPARE(graph.signal.rightPeriods, 1);
    // Three blocks of eight: the left copy, the base period and the right copy.
    QCOMPARE(plottedPoints(graph.mainGraph()).first.size(), 24);

    // Dragging the view 10 units to the right brings 16 ... 23 into view.
    const QPoint from = pixelAt(plot, 6.0, 0.0);
    // The press lands right on sample 6, whose value is 0.0, and still pans: in the original
    // signal's graph points are not grabbed. From key 6 to key -4 the view moves 10 units, from
    // 7.7 to 17.7 at its right end.
    drag(plot, from, pixelAt(plot, -4.0, 0.0));
    // The tolerance is wider than elsewhere because both mouse positions were rounded to whole
    // pixels.
    LORE_COMPARE_NEAR(plot->xAxis->range().upper, 17.7, 1e-2);
    QCOMPARE(graph.signal.rightPeriods, 2);
    const PlottedPoints points = plottedPoints(graph.mainGraph());
    // The second right copy holds the keys 16 to 23 and covers 17.7. The left copy is kept
    // although it has left the view, so the total is four blocks of eight.
    QCOMPARE(points.first.size(), 32);
    QCOMPARE(points.first.last(), 23.0);
    QCOMPARE(points.second.last(), timeValues[7]);
    // Key 17 is 2 * 8 + 1, so it lies in the second right copy and shows sample 1.
    QCOMPARE(plottedValueAt(graph.mainGraph(), 17.0), timeValues[1]);
}

void TestDisplaySignalWidget::copiesAreTheSignalsOwnExtensions_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<int>("wheelSteps");
    QTest::newRow("whole steps, widest view")
        << QVector<double>{0, 1, 2, 3, 4, 5, 6, 7} << -30;
    // Keys whose shifted copies round: each copy must be the one the signal
    // itself adds, bit for bit.
    QTest::newRow("uneven keys, widest view")
        << QVector<double>{0.1, 0.35, 0.7, 1.3, 1.9, 2.2} << -30;
    // Here the first step is 2.2 and the span 6.01, so a period is 8.21, longer than the keys'
    // span. Fewer wheel steps stop the view before its widest, where copies are still being added.
    QTest::newRow("uneven keys, a few steps out")
        << QVector<double>{-3.3, -1.1, 0.2, 0.45, 2.71} << -8;
}

// The graph adds periodic copies as the view widens; whether one at a time
// or several at once, they are exactly Signal::extendLeft/extendRight's, in
// the signal and in the plotted points, whatever the graph has drawn before.
void TestDisplaySignalWidget::copiesAreTheSignalsOwnExtensions()
{
    QFETCH(QVector<double>, xs);
    QFETCH(int, wheelSteps);
    QVector<double> ys;
    // The rising term keeps the sine from repeating, so a copy that is off by one position does
    // not match by chance.
    for (int i = 0; i < xs.size(); ++i)
        ys.append(std::sin(1.7 * i) + 0.1 * i);
    ShownGraph graph(GraphKind::Filtered, signalOf(xs, ys));
    QCustomPlot *plot = graph.plot();
    for (int round = 0; round < 2; ++round) {
        // A second round starts afresh from the same signal, as a new
        // filtered signal does, over the copies of the first; the view
        // stays wide, so several periods are added at once.
        if (round == 1) {
            // With automatic scaling on, setData would return to the default view. Off, the wide
            // view of the first round stays, and that is what makes several periods necessary at
            // once.
            graph.widget.autoScalingAction()->setChecked(false);
            // Rebuilds the cached vectors from the samples alone, which drops the copies of the
            // first round; setData then has to add them anew.
            graph.signal.rebuildVectors();
            graph.widget.setData(&graph.signal, false);
            QVERIFY(graph.signal.leftPeriods > 1 && graph.signal.rightPeriods > 1);
        }
        const int direction = wheelSteps < 0 ? -1 : 1;
        // One event per step, so the view widens gradually and copies are added along the way. The
        // sign of wheelSteps gives the direction, and the loop ends when the counter meets it.
        for (int step = 0; step != wheelSteps; step += direction)
            turnWheel(plot, plotCentre(plot), direction);

        // Built from the raw points with the counts the graph arrived at. The test leaves the
        // number of copies to the graph and checks that their content follows from that number.
        Signal expected = signalOf(xs, ys);
        for (int block = 0; block < graph.signal.leftPeriods; ++block)
            expected.extendLeft();
        for (int block = 0; block < graph.signal.rightPeriods; ++block)
            expected.extendRight();
        QVERIFY(graph.signal.leftPeriods > 1 || graph.signal.rightPeriods > 1);
        QCOMPARE(graph.signal.keys, expected.keys);
        QCOMPARE(graph.signal.values, expected.values);
        QCOMPARE(plottedPoints(graph.mainGraph()), qMakePair(expected.keys, expected.values));
        // The two range checks make up for taking the counts from the graph: with too few copies
        // the view would reach beyond the first or last key.
        QVERIFY(plot->xAxis->range().lower >= expected.keys.first());
        QVERIFY(plot->xAxis->range().upper <= expected.keys.last());
    }
}

void TestDisplaySignalWidget::offeredCopiesShowWhatTheGraphBuilds_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<bool>("preparedCentred");
    QTest::addColumn<bool>("fromTheShownSignal");
    QTest::newRow("original") << GraphKind::Original << false << false << true;
    QTest::newRow("magnitude, centred") << GraphKind::Magnitude << true << true << true;
    // Copies prepared for another view or from other storage (equal samples
    // or not) are not the graph's own: it builds its own.
    QTest::newRow("prepared uncentred") << GraphKind::Phase << true << false << true;
    QTest::newRow("prepared centred") << GraphKind::Filtered << false << true << true;
    QTest::newRow("prepared from a copy") << GraphKind::Original << false << false << false;
}

// Copies prepared ahead (as the window's worker prepares them for a loaded
// signal) and offered to the graph give the very signal vectors, points, view
// and picture the graph builds itself; the graph takes them only when they
// were prepared from the signal it shows, for the view it shows.
void TestDisplaySignalWidget::offeredCopiesShowWhatTheGraphBuilds()
{
    QFETCH(GraphKind, kind);
    QFETCH(bool, centred);
    QFETCH(bool, preparedCentred);
    QFETCH(bool, fromTheShownSignal);
    // Uneven keys and values that do not repeat, so copies built in a different way would differ
    // in rounding or order and fail the exact comparisons.
    const QVector<double> xs{-3.3, -1.1, 0.2, 0.45, 2.71, 3.05, 4.4};
    QVector<double> ys;
    for (int i = 0; i < xs.size(); ++i)
        ys.append(std::cos(2.3 * i) - 0.2 * i);
    const Signal loaded = signalOf(xs, ys);
    // The yardstick: a widget of the same kind that is offered nothing and builds its copies
    // itself.
    ShownGraph reference(kind, loaded, centred);
    QVERIFY(reference.signal.leftPeriods + reference.signal.rightPeriods > 0);

    ShownGraph graph(kind, signalOf(zeroToSeven(), timeValues), centred);
    // A separate widget, showing a different signal, supplies the preparer. So what the preparer
    // needs can come from the view settings alone, and the signal to extend is passed when it is
    // called.
    const ShownGraph preparing(kind, signalOf(zeroToSeven(), magnitudes), preparedCentred);
    const DisplaySignalWidget::CopiesPreparer prepare = preparing.widget.copiesPreparer();
    QVERIFY(prepare);
    // Equal samples in storage of their own.
    const Signal equal = signalOf(QVector<double>(xs.cbegin(), xs.cend()),
                                  QVector<double>(ys.cbegin(), ys.cend()));
    const Lore::PreparedPeriodicCopies copies =
        prepare(fromTheShownSignal ? loaded : equal, Lore::PreparedPeriodicCopies());
    QVERIFY(!copies.isEmpty());
    // Assigned from `loaded`, so the samples share its storage. The graph tells by storage whether
    // copies belong to its signal; equal numbers elsewhere, as in `equal`, do not count.
    graph.signal = loaded;
    // The offer has to come before setData, which is the moment the graph either takes the copies
    // or builds its own.
    graph.widget.offerPeriodicCopies(copies);
    graph.widget.setData(&graph.signal, false);

    // Compares addresses, not contents: the signal's keys are the prepared vector itself when the
    // offer was taken. Built copies would have equal numbers at another address, which the value
    // checks below could not tell apart.
    const bool taken = graph.signal.keys.constData() == copies.keys.constData();
    QCOMPARE(taken, fromTheShownSignal && centred == preparedCentred);
    // Taken or built, the graph reads the signal's vectors in place.
    QVERIFY(Lore::plotsVectorsOf(graph.mainGraph(), graph.signal));
    QCOMPARE(graph.signal.leftPeriods, reference.signal.leftPeriods);
    QCOMPARE(graph.signal.rightPeriods, reference.signal.rightPeriods);
    QCOMPARE(graph.signal.keys, reference.signal.keys);
    QCOMPARE(graph.signal.values, reference.signal.values);
    QCOMPARE(plottedPoints(graph.mainGraph()), plottedPoints(reference.mainGraph()));
    QCOMPARE(graph.plot()->xAxis->range(), reference.plot()->xAxis->range());
    QCOMPARE(graph.plot()->yAxis->range(), reference.plot()->yAxis->range());
    QCOMPARE(graph.widget.grab().toImage(), reference.widget.grab().toImage());

    // Without automatic scaling the view is not known ahead: nothing to prepare.
    graph.widget.autoScalingAction()->setChecked(false);
    // An empty preparer tells the caller not to start any work.
    QVERIFY(!graph.widget.copiesPreparer());
}

void TestDisplaySignalWidget::graphsHoldNoCopyOfTheirSignal_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<int>("count");
    for (const auto &kind : allKinds) {
        // The edit canvas is left out, so there are four kinds with two lengths each, eight rows.
        // 5000 samples are far more than the plot has pixels across, 8 are far fewer.
        if (kind.first == GraphKind::EditCanvas)
            continue;
        for (const int count : {8, 5000}) {
            const QByteArray name = QByteArray(kind.second) + ", " + QByteArray::number(count);
            QTest::newRow(name.constData()) << kind.first << count;
        }
    }
}

// However long the signal, its graph reads the cached vectors in place,
// periodic copies and all, and copies at most the points it draws one by
// one; scrolling keeps it so.
void TestDisplaySignalWidget::graphsHoldNoCopyOfTheirSignal()
{
    QFETCH(GraphKind, kind);
    QFETCH(int, count);
    QVector<double> xs(count);
    QVector<double> ys(count);
    for (int i = 0; i < count; ++i) {
        xs[i] = i;
        ys[i] = std::sin(0.7 * i);
    }
    ShownGraph graph(kind, signalOf(xs, ys));
    QCustomPlot *plot = graph.plot();
    // A failing check inside the lambda returns from the lambda alone; Qt Test still records the
    // failure. The replot comes first because the graph picks the points to draw one by one while
    // drawing.
    const auto holdsNoCopy = [&graph, plot] {
        plot->replot();
        QVERIFY(Lore::plotsVectorsOf(graph.mainGraph(), graph.signal));
        QCOMPARE(plottedPoints(graph.mainGraph()),
                 qMakePair(graph.signal.keys, graph.signal.values));
        // The graph's own container may hold about one point per pixel column and two more. For
        // 5000 samples with copies, a stored copy of the signal would exceed that many times over.
        QVERIFY2(graph.mainGraph()->data()->size() <= plot->axisRect()->width() + 2,
                 qPrintable(QString::number(graph.mainGraph()->data()->size())));
    };
    holdsNoCopy();
    const int rightPeriods = graph.signal.rightPeriods;
    // A single event of twelve steps, so the view jumps and the copies needed for it are added
    // together.
    turnWheel(plot, plotCentre(plot), -12);
    QVERIFY(graph.signal.rightPeriods > rightPeriods);
    holdsNoCopy();
}

void TestDisplaySignalWidget::zoomOutStopsAtThreePeriodWidths()
{
    ShownGraph original(GraphKind::Original, signalOf(zeroToSeven(), timeValues));
    ShownGraph filtered(GraphKind::Filtered, signalOf(zeroToSeven(), timeValues));
    original.widget.setPartner(&filtered.widget);

    // Far more steps than needed, so the range ends at its limit: three times the key span of 7
    // beyond either end, which is 0 - 21 and 7 + 21. The partner receives the same zoom and stops
    // at the same limits.
    for (int step = 0; step < 30; ++step)
        turnWheel(original.plot(), plotCentre(original.plot()), -1);
    compareRange(original.plot()->xAxis->range(), -21.0, 28.0);
    compareRange(filtered.plot()->xAxis->range(), -21.0, 28.0);
    // The copies cover the widest view and stop there.
    QCOMPARE(original.signal.keys.first(), -24.0);
    // Three copies of 8 to either side: 0 - 24 and 7 + 24. A fourth would never come into view.
    QCOMPARE(original.signal.keys.last(), 31.0);

    // Panning at the widest view cannot move past the limits either.
    const QPoint centre = plotCentre(original.plot());
    // Dragging right moves the view left, where the lower end already stands at its limit.
    drag(original.plot(), centre, centre + QPoint(60, 0));
    QCOMPARE(original.plot()->xAxis->range().lower, -21.0);
    QCOMPARE(filtered.plot()->xAxis->range().lower, -21.0);
    QVERIFY(original.plot()->xAxis->range().upper <= 28.0);
}

void TestDisplaySignalWidget::longDragPastTheEdgeKeepsAUsableRange()
{
    ShownGraph graph(GraphKind::Original, signalOf(zeroToSeven(), timeValues));
    QCustomPlot *plot = graph.plot();
    // 8.4 units. The pan has to be cut off at the limit by shifting the view, not by squeezing it,
    // so this width is expected again at the end.
    const double width = plot->xAxis->range().size();

    // A drag far beyond the widget's left edge pans by many view widths at once.
    const QPoint from = pixelAt(plot, 7.0, 0.0);
    press(plot, from);
    move(plot, from - QPoint(3000, 0), Qt::LeftButton);
    release(plot, from - QPoint(3000, 0));

    // The right limit is 7 + 3 * 7 = 28, so the view ends as 19.6 to 28.
    compareRange(plot->xAxis->range(), 28.0 - width, 28.0);
}

void TestDisplaySignalWidget::degeneratePeriodShowsWithoutCopies()
{
    // x given as 2, 0, 1: spacing -2, so one period (2 - 0) + spacing is 0
    // and copies could never cover the view.
    ShownGraph graph(GraphKind::Original, signalOf({2, 0, 1}, {1, 2, 3}));
    // The keys are sorted and no copy is added. With a period of 0 each copy would land on the
    // base samples, and adding copies until the view is covered would never end.
    QCOMPARE(graph.signal.keys, QVector<double>({0, 1, 2}));
    QCOMPARE(plottedPoints(graph.mainGraph()).first.size(), 3);
    // The view still follows the ordinary margin rule, a tenth of the span 2 at either end, and
    // zooming out from it must not start adding copies either.
    compareRange(graph.plot()->xAxis->range(), -0.2, 2.2);
    turnWheel(graph.plot(), plotCentre(graph.plot()), -3);
    QCOMPARE(graph.signal.keys.size(), 3);
}

void TestDisplaySignalWidget::inactiveGraphIgnoresTheMouse()
{
    ShownGraph graph(GraphKind::Magnitude, signalOf(zeroToSeven(), magnitudes));
    graph.widget.setActive(false);
    // All interactions are switched off at the plot itself, so QCustomPlot neither pans nor zooms
    // on its own.
    QCOMPARE(graph.plot()->interactions(), QCP::Interactions());
    QVERIFY(!graph.widget.autoScalingAction()->isEnabled());

    const QCPRange before = graph.plot()->xAxis->range();
    const QPoint centre = plotCentre(graph.plot());
    drag(graph.plot(), centre, centre + QPoint(50, 0));
    turnWheel(graph.plot(), centre, 2);
    QCOMPARE(graph.plot()->xAxis->range(), before);
    // Asked again after the mouse actions, because the end of a drag switches panning back on in
    // an active graph. Here the release must leave the flags alone.
    QCOMPARE(graph.plot()->interactions(), QCP::Interactions());

    graph.widget.setActive(true);
    QCOMPARE(graph.plot()->interactions(), QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectAxes);
    QVERIFY(graph.widget.autoScalingAction()->isEnabled());

    // Reactivating restores the flags of the widget's own kind: the canvas gets zoom and axis
    // selection back, but not the range dragging it never had.
    DisplaySignalWidget canvas(GraphKind::EditCanvas, false);
    canvas.setActive(false);
    canvas.setActive(true);
    QCOMPARE(canvas.customPlot()->interactions(), QCP::iRangeZoom | QCP::iSelectAxes);
}

void TestDisplaySignalWidget::contextMenuAndItsActions()
{
    Signal magnitude = signalOf(zeroToSeven(), magnitudes);
    Signal phase = signalOf(zeroToSeven(), phases);
    DisplaySignalWidget magnitudeGraph(GraphKind::Magnitude, true);
    DisplaySignalWidget phaseGraph(GraphKind::Phase, false);
    magnitudeGraph.applyDefaultTexts();
    // Set on one widget only, yet the default scale below also reaches the phase graph.
    magnitudeGraph.setPartner(&phaseGraph);
    magnitudeGraph.setData(&magnitude, false);
    phaseGraph.setData(&phase, false);

    const QPoint at = plotCentre(magnitudeGraph.customPlot());
    // The event goes straight to the plot, as these widgets are not shown. It needs both the local
    // position and the global one, the latter for placing the menu.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, magnitudeGraph.customPlot()->mapToGlobal(at));
    QApplication::sendEvent(magnitudeGraph.customPlot(), &request);
    // A QPointer turns null when the menu is deleted, which lets the end of the test wait for the
    // deletion without touching a dangling pointer.
    QPointer<QMenu> menu = openPopupMenu();
    QVERIFY(menu);
    QStringList texts;
    // The actions are addressed by position further down, so this list also fixes those positions:
    // 0 is the default scale, 3 the edit mode, 5 the picture.
    for (QAction *action : menu->actions())
        texts << action->text();
    // The separator before "Save picture…" has no text.
    QCOMPARE(texts, QStringList({"Default scale in this graph", "Display with lines in this graph",
                                 "Automatic scaling", "Open edit mode", "", "Save picture…"}));
    QVERIFY(menu->actions().at(4)->isSeparator());

    // Default scale resets this graph and its partner.
    magnitudeGraph.customPlot()->xAxis->setRange(0.0, 2.0);
    // Another axis than in the magnitude graph is displaced, so the two checks below cover a key
    // range and a value range. The phases -2 to 3 give -2.5 to 3.5.
    phaseGraph.customPlot()->yAxis->setRange(0.0, 2.0);
    menu->actions().at(0)->trigger();
    compareRange(magnitudeGraph.customPlot()->xAxis->range(), -0.7, 7.7);
    compareRange(phaseGraph.customPlot()->yAxis->range(), -2.5, 3.5);

    QSignalSpy openEditMode(&magnitudeGraph, &DisplaySignalWidget::openEditMode);
    menu->actions().at(3)->trigger();
    QCOMPARE(openEditMode.count(), 1);

    QSignalSpy savePicture(&magnitudeGraph, &DisplaySignalWidget::savePictureRequested);
    menu->actions().at(5)->trigger();
    QCOMPARE(savePicture.count(), 1);
    // Still one from before: saving a picture must not open the edit mode as well.
    QCOMPARE(openEditMode.count(), 1);

    menu->close();
    // The menu is deleted from the event loop after it closes, not within close(), hence the
    // repeated check.
    QTRY_VERIFY(menu.isNull());
}

// --- hover, dragging, partners -----------------------------------------------------

void TestDisplaySignalWidget::hoverReadOut_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<double>("mouseKey");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("pointKey");

    // The mouse lies a little beside the point in each row, so the nearest key has to be found.
    // The read-out gives the key as it is shown and the index of the base sample behind it.
    QTest::newRow("spectrum point") << GraphKind::Magnitude << false << zeroToSeven() << 3.1 << 3 << 3.0;
    // Shown at -1 in the centred view is the copy of sample 7, as -1 + 8 = 7.
    QTest::newRow("centred spectrum, x = -1") << GraphKind::Phase << true << zeroToSeven() << -1.1 << 7
                                              << -1.0;
    // Nearest to 9.2 is the key 9, in the right copy: 9 - 8 = 1. The position lies right of the
    // view, which ends at 7.7, and is still read out.
    QTest::newRow("periodic copy") << GraphKind::Original << false << zeroToSeven() << 9.2 << 1 << 9.0;
    QTest::newRow("copy left of the base period") << GraphKind::Filtered << false << zeroToSeven()
                                                  << -0.6 << 7 << -1.0;
    // Index and key differ here: 1.5 is the fourth key, so its index is 3. An index taken by
    // rounding the key would be wrong, as it would be in the next row with keys from 100.
    QTest::newRow("spacing 0.5, x = 1.5") << GraphKind::Original << false
                                          << QVector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5} << 1.45
                                          << 3 << 1.5;
    QTest::newRow("x from 100") << GraphKind::Original << false
                                << QVector<double>{100, 101, 102, 103, 104, 105, 106, 107} << 102.1
                                << 2 << 102.0;
}

void TestDisplaySignalWidget::hoverReadOut()
{
    QFETCH(GraphKind, kind);
    QFETCH(bool, centred);
    QFETCH(QVector<double>, xs);
    QFETCH(double, mouseKey);
    QFETCH(int, index);
    QFETCH(double, pointKey);

    ShownGraph graph(kind, signalOf(xs, magnitudes), centred);
    QSignalSpy frequency(&graph.widget, &DisplaySignalWidget::needFrequencyUpdate);
    QSignalSpy readOut(&graph.widget, &DisplaySignalWidget::displayValueStatusBar);

    // The height does not matter to a hover; the point is chosen by key alone.
    move(graph.plot(), pixelAt(graph.plot(), mouseKey, 0.5));

    // One move gives exactly one signal of each sort. The first carries the base index and its
    // value, the second the shown key and the same index.
    QCOMPARE(frequency.count(), 1);
    QCOMPARE(frequency.at(0).at(0).toInt(), index);
    QCOMPARE(frequency.at(0).at(1).toDouble(), magnitudes[index]);
    QCOMPARE(readOut.count(), 1);
    QCOMPARE(readOut.at(0).at(0).toDouble(), pointKey);
    QCOMPARE(readOut.at(0).at(1).toInt(), index);
    QCPItemLine *line = cursorLineOf(graph.plot());
    QVERIFY(line->visible());
    QCOMPARE(line->start->coords().x(), pointKey);
    QCOMPARE(line->end->coords().x(), pointKey);
    // The line runs far past any usual value range, so it crosses the whole plot at every zoom.
    QVERIFY(line->start->coords().y() < -1e8 && line->end->coords().y() > 1e8);
}

void TestDisplaySignalWidget::hoverHalfwayPicksTheRightPoint()
{
    ShownGraph graph(GraphKind::Magnitude, signalOf(zeroToSeven(), magnitudes));
    QCustomPlot *plot = graph.plot();
    // Two pixels per unit from -1: every other pixel lies exactly halfway between two keys.
    const QCPAxisRect *area = plot->axisRect();
    // A new range can change the tick labels and with them the margins and the width of the plot
    // area. The second pass repeats the setting with the width that resulted from the first.
    for (int settle = 0; settle < 2; ++settle) {
        // The whole width shows a sixteenth as many units, so a unit is 16 pixels and a key plus
        // one half falls on a whole pixel. Sixteenths are exact in binary, which makes the
        // comparison with 0.5 below possible.
        plot->xAxis->setRange(-1.0, -1.0 + area->width() / 16.0);
        plot->replot();
    }
    int halfway = -1;
    // Takes the first pixel whose key has a fraction of exactly one half, within the base period.
    // -1 remains when there is none, and the check after the loop reports the geometry in that
    // case.
    for (int x = area->left(); x < area->right() && halfway < 0; ++x) {
        const double key = plot->xAxis->pixelToCoord(x);
        if (key > 0.0 && key < 7.0 && key - std::floor(key) == 0.5)
            halfway = x;
    }
    QVERIFY2(halfway >= 0, qPrintable(QStringLiteral("no halfway pixel; left %1 width %2 range %3 %4").arg(area->left()).arg(area->width()).arg(plot->xAxis->range().lower, 0, 'g', 17).arg(plot->xAxis->range().upper, 0, 'g', 17)));

    QSignalSpy readOut(&graph.widget, &DisplaySignalWidget::displayValueStatusBar);
    move(plot, QPoint(halfway, plotCentre(plot).y()));
    QCOMPARE(readOut.count(), 1);
    // The point on the right is the next whole key: for a pixel at 0.5 it is 1.
    QCOMPARE(readOut.at(0).at(0).toDouble(), std::ceil(plot->xAxis->pixelToCoord(halfway)));
}

void TestDisplaySignalWidget::leavingHidesTheCursorLine()
{
    ShownGraph graph(GraphKind::Original, signalOf(zeroToSeven(), timeValues));
    move(graph.plot(), pixelAt(graph.plot(), 2.0, 0.0));
    QVERIFY(cursorLineOf(graph.plot())->visible());

    QSignalSpy left(&graph.widget, &DisplaySignalWidget::mouseLeave);
    QEvent leave(QEvent::Leave);
    // The leave event is sent to the widget rather than to the plot inside it, since it is the
    // widget that hides the line and emits mouseLeave.
    QApplication::sendEvent(&graph.widget, &leave);
    QCOMPARE(left.count(), 1);
    QVERIFY(!cursorLineOf(graph.plot())->visible());
}

void TestDisplaySignalWidget::grabTolerance_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("pressKey");
    QTest::addColumn<double>("valueOffset");
    QTest::addColumn<int>("pixelOffset");
    QTest::addColumn<bool>("grabs");

    const QVector<double> large{400, 90, 150, 300, 20, 300, 150, 90};
    // Sample 3 has the value 0.8. The rows up to 2.8 bracket the tolerance on both axes: 0.2
    // beside the key still grabs and 0.3 does not, a value 0.1 away still grabs and 0.3 does not.
    QTest::newRow("3.2, value 0.1 away") << magnitudes << 3.2 << 0.1 << 0 << true;
    QTest::newRow("3.3") << magnitudes << 3.3 << 0.0 << 0 << false;
    QTest::newRow("value 0.3 away") << magnitudes << 3.0 << 0.3 << 0 << false;
    QTest::newRow("from the left, 2.8") << magnitudes << 2.8 << -0.1 << 0 << true;
    // The values 20 to 400 give a view from -18 to 438, 456 units in less than 270 pixels, so a
    // pixel is more than 1.5 units. A tolerance in value units alone would be too small to hit
    // there, so a distance in pixels counts as well.
    QTest::newRow("large values, 5 px away") << large << 3.0 << 0.0 << 5 << true;
    QTest::newRow("large values, 12 px away") << large << 3.0 << 0.0 << 12 << false;
}

void TestDisplaySignalWidget::grabTolerance()
{
    QFETCH(QVector<double>, values);
    QFETCH(double, pressKey);
    QFETCH(double, valueOffset);
    QFETCH(int, pixelOffset);
    QFETCH(bool, grabs);

    ShownGraph graph(GraphKind::Magnitude, signalOf(zeroToSeven(), values));
    QCustomPlot *plot = graph.plot();
    // Subtracting from the pixel row moves the press upwards, as pixel rows count from the top.
    const QPoint at = pixelAt(plot, pressKey, values[3] + valueOffset) - QPoint(0, pixelOffset);
    QSignalSpy saveState(&graph.widget, &DisplaySignalWidget::callForSaveState);
    QSignalSpy changed(&graph.widget, &DisplaySignalWidget::needUpdateFiltered);
    const QCPRange view = plot->xAxis->range();

    // The undo copy is asked for at the first change, not at the press.
    press(plot, at);
    QCOMPARE(saveState.count(), 0);
    // Sideways as well as up, so that a miss is bound to change the key range, which the last
    // check relies on.
    const QPoint target = at - QPoint(30, 30);
    move(plot, target, Qt::LeftButton);
    release(plot, target);

    // One move after the press gives one request and one update for a grab, and none for a miss.
    QCOMPARE(saveState.count(), grabs ? 1 : 0);
    QCOMPARE(changed.count(), grabs ? 1 : 0);
    const bool sampleMoved = graph.signal.samples.value(3.0) != values[3];
    QCOMPARE(sampleMoved, grabs);
    // A grab holds the view still; a miss pans it.
    QCOMPARE(plot->xAxis->range() == view, grabs);
}

void TestDisplaySignalWidget::onlyTheLeftButtonGrabs()
{
    ShownGraph graph(GraphKind::Magnitude, signalOf(zeroToSeven(), magnitudes));
    QSignalSpy saveState(&graph.widget, &DisplaySignalWidget::callForSaveState);
    const QPoint point = pixelAt(graph.plot(), 3.0, magnitudes[3]);
    // Pressed exactly on the point, so the button is the one reason why nothing is grabbed.
    press(graph.plot(), point, Qt::RightButton);
    // The context menu takes the release; a later plain move must not drag.
    move(graph.plot(), point - QPoint(0, 40));
    QCOMPARE(saveState.count(), 0);
    QCOMPARE(sampleValues(graph.signal), magnitudes);
}

void TestDisplaySignalWidget::densePointsAreGrabbedWithinEightPixels_data()
{
    QTest::addColumn<QPoint>("offset"); // from sample 10 on its value, in pixels
    QTest::addColumn<int>("grabbed");   // -1: nothing, the view pans

    QTest::newRow("on the dot") << QPoint(0, 0) << 10;
    QTest::newRow("3 px right") << QPoint(3, 0) << 10;
    QTest::newRow("3 px left") << QPoint(-3, 0) << 10;
    QTest::newRow("3 px right, 5 px up") << QPoint(3, -5) << 10;
    QTest::newRow("4 px right, both in reach, the nearer wins") << QPoint(4, 0) << 10;
    QTest::newRow("4 px left, both in reach, the nearer wins") << QPoint(-4, 0) << 10;
    // With points about 11 pixels apart, 7 pixels from sample 10 is some 4 from sample 11. Both
    // are within reach and the nearer one has to win.
    QTest::newRow("7 px right, nearer to the next") << QPoint(7, 0) << 11;
    QTest::newRow("80 px up, out of reach") << QPoint(0, -80) << -1;
}

void TestDisplaySignalWidget::densePointsAreGrabbedWithinEightPixels()
{
    QFETCH(QPoint, offset);
    QFETCH(int, grabbed);

    // 32 samples of one value at the default scale: about 11 px apart.
    QVector<double> keys;
    // The keys 0 to 31 with a tenth of their span as margin fill -3.1 to 34.1. The equal values
    // put all points at one height, so horizontal distance alone decides between neighbours.
    for (int i = 0; i < 32; ++i)
        keys.append(i);
    const QVector<double> values(32, 1.0);
    ShownGraph graph(GraphKind::Magnitude, signalOf(keys, values));
    QCustomPlot *plot = graph.plot();
    const double pixelsPerUnit = plot->xAxis->coordToPixel(1.0) - plot->xAxis->coordToPixel(0.0);
    // The rows are written for this spacing: with 8 pixels or fewer the next point could win in
    // rows meant for sample 10, and with 16 or more the 7-pixel row would no longer be nearer to
    // sample 11.
    QVERIFY2(pixelsPerUnit > 8.0 && pixelsPerUnit < 16.0, qPrintable(QString::number(pixelsPerUnit)));
    // The key tolerance of a quarter step must stay below 3 pixels, so that the rows 3 pixels off
    // pass because of the reach in pixels and not because of that tolerance.
    QVERIFY2(0.25 * pixelsPerUnit < 3.0, "a quarter step would already reach 3 px");

    const QPoint at = pixelAt(plot, 10.0, values[10]) + offset;
    const QCPRange xView = plot->xAxis->range();
    const QCPRange yView = plot->yAxis->range();
    press(plot, at);
    move(plot, at - QPoint(0, 40), Qt::LeftButton);
    release(plot, at - QPoint(0, 40));

    for (int i = 0; i < 32; ++i) {
        const bool moved = graph.signal.samples.value(i) != values[i];
        // A magnitude drag also moves the mirror, 32 - 10 = 22 for sample 10. For a miss `grabbed`
        // is -1 and neither condition holds, so no sample may have moved.
        QVERIFY2(moved == (i == grabbed || (grabbed > 0 && i == 32 - grabbed)),
                 qPrintable(QStringLiteral("sample %1").arg(i)));
    }
    // A grab holds the view still; a miss pans it.
    QCOMPARE(plot->xAxis->range() == xView && plot->yAxis->range() == yView, grabbed >= 0);
}

void TestDisplaySignalWidget::grabThatChangesNothingAsksForNoUndoCopy_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<double>("pointValue");
    QTest::addColumn<int>("pixelsDown"); // 0: released without moving

    QTest::newRow("magnitude, released unmoved") << GraphKind::Magnitude << 0.8 << 0;
    QTest::newRow("phase, released unmoved") << GraphKind::Phase << 0.5 << 0;
    // The point already sits on the bound it is pulled across, so clamping gives back the value it
    // had. The mouse moves, the signal does not, and no undo copy may be asked for. The next row
    // does the same at the upper bound of a phase.
    QTest::newRow("zero magnitude pulled below zero") << GraphKind::Magnitude << 0.0 << 30;
    QTest::newRow("phase pi pulled above pi") << GraphKind::Phase << pi << -30;
}

void TestDisplaySignalWidget::grabThatChangesNothingAsksForNoUndoCopy()
{
    QFETCH(GraphKind, kind);
    QFETCH(double, pointValue);
    QFETCH(int, pixelsDown);

    // Sample 3 and its mirror 5 hold the value (negated for a phase).
    QVector<double> values = kind == GraphKind::Phase ? phases : magnitudes;
    values[3] = pointValue;
    // The mirror has to match as well: if it did not, the drag would change it even where the
    // grabbed sample keeps its value.
    values[5] = kind == GraphKind::Phase ? -pointValue : pointValue;
    ShownGraph graph(kind, signalOf(zeroToSeven(), values));
    QCustomPlot *plot = graph.plot();
    QSignalSpy saveState(&graph.widget, &DisplaySignalWidget::callForSaveState);
    QSignalSpy changed(&graph.widget, &DisplaySignalWidget::needUpdateFiltered);

    const QPoint at = pixelAt(plot, 3.0, pointValue);
    press(plot, at);
    if (pixelsDown != 0) {
        // Two moves, the second also a little sideways, so that a change noticed late or caused by
        // the key would show up too.
        move(plot, at + QPoint(0, pixelsDown / 2), Qt::LeftButton);
        move(plot, at + QPoint(5, pixelsDown), Qt::LeftButton);
    }
    release(plot, at + QPoint(pixelsDown != 0 ? 5 : 0, pixelsDown));
    QCOMPARE(sampleValues(graph.signal), values);
    QCOMPARE(saveState.count(), 0);
    QCOMPARE(changed.count(), 0);

    // A grab that does change asks once, before the first change.
    QVector<double> atSave;
    connect(&graph.widget, &DisplaySignalWidget::callForSaveState, this,
            [&] { atSave = sampleValues(graph.signal); });
    // A target well within the bounds and different from each row's starting value, so this time
    // the first move does change the sample.
    const QPoint inside = pixelAt(plot, 3.0, kind == GraphKind::Phase ? 1.0 : 0.5);
    press(plot, at);
    move(plot, inside, Qt::LeftButton);
    move(plot, inside + QPoint(0, 10), Qt::LeftButton);
    release(plot, inside + QPoint(0, 10));
    // Two moves that both change the value give two updates but a single request for the undo
    // copy. What was recorded at that request are the untouched values.
    QCOMPARE(saveState.count(), 1);
    QCOMPARE(atSave, values);
    QCOMPARE(changed.count(), 2);
}

void TestDisplaySignalWidget::dragWritesTheCachedValuesInPlace_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<int>("mirroredSign");
    QTest::newRow("magnitude") << GraphKind::Magnitude << magnitudes << 1;
    QTest::newRow("phase") << GraphKind::Phase << phases << -1;
}

// Nothing the graph keeps shares the shown signal's cached values when a
// drag writes into them, the shadow included: they are written where they
// are, every periodic copy of the sample and of its mirror, while the
// window's undo copy (the samples alone) keeps the values from before.
void TestDisplaySignalWidget::dragWritesTheCachedValuesInPlace()
{
    QFETCH(GraphKind, kind);
    QFETCH(QVector<double>, values);
    QFETCH(int, mirroredSign);
    ShownGraph graph(kind, signalOf(zeroToSeven(), values));
    graph.widget.setData(&graph.signal, false);
    QVERIFY(graph.signal.leftPeriods + graph.signal.rightPeriods > 0);
    Signal undoCopy;
    connect(&graph.widget, &DisplaySignalWidget::callForSaveState, [&undoCopy, &graph] {
        // The copy alone would share the cached vectors with the shown signal, and the next write
        // would then have to move to new storage. Rebuilding gives the undo copy vectors of its
        // own before the drag writes.
        undoCopy = graph.signal;
        undoCopy.rebuildVectors();
    });
    // The address of the cached values, taken without detaching. If anything still shared the
    // vector during the drag, the write would go to a new block and this address would change.
    const double *storage = graph.signal.values.constData();

    QCustomPlot *plot = graph.plot();
    const int index = 3;
    const QPoint from = pixelAt(plot, index, values[index]);
    press(plot, from);
    move(plot, from + QPoint(0, 20), Qt::LeftButton);
    // Checked while the button is still down, straight after the write.
    QCOMPARE(graph.signal.values.constData(), storage);
    release(plot, from + QPoint(0, 20));

    const double value = sampleValues(graph.signal)[index];
    QVERIFY(value != values[index]);
    // Copies are whole periods, so blocks of eight start at the front of the vector. In each block
    // the sample is at position 3 and its mirror at 8 - 3 = 5, negated for a phase.
    for (int position = 0; position < graph.signal.values.size(); position += 8) {
        QCOMPARE(graph.signal.values[position + index], value);
        QCOMPARE(graph.signal.values[position + 8 - index], mirroredSign * value);
    }
    QCOMPARE(sampleValues(undoCopy), values);
}

void TestDisplaySignalWidget::dragMirrorsTheSample_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("mirroredSign");  // 0: no mirrored sample changes

    QTest::newRow("magnitude 3") << GraphKind::Magnitude << 3 << 1;
    QTest::newRow("phase 3") << GraphKind::Phase << 3 << -1;
    // 8 - 4 is 4 again, so this sample has no other to carry along. For a phase that also means
    // its value must not be negated. Sample 0 would be paired with 8, which is outside the base
    // period.
    QTest::newRow("magnitude 4 (its own mirror)") << GraphKind::Magnitude << 4 << 0;
    QTest::newRow("phase 4 (its own mirror)") << GraphKind::Phase << 4 << 0;
    QTest::newRow("magnitude 0") << GraphKind::Magnitude << 0 << 0;
    QTest::newRow("phase 0") << GraphKind::Phase << 0 << 0;
    QTest::newRow("phase 7") << GraphKind::Phase << 7 << -1;
}

void TestDisplaySignalWidget::dragMirrorsTheSample()
{
    QFETCH(GraphKind, kind);
    QFETCH(int, index);
    QFETCH(int, mirroredSign);

    const QVector<double> &original = kind == GraphKind::Phase ? phases : magnitudes;
    ShownGraph graph(kind, signalOf(zeroToSeven(), original));
    QCustomPlot *plot = graph.plot();

    // The main window saves its undo copy before anything changes, and
    // recomputes only once the sample and its mirror both hold the new value.
    QVector<double> atSave;
    QVector<double> atUpdate;
    connect(&graph.widget, &DisplaySignalWidget::callForSaveState, this,
            [&] { atSave = sampleValues(graph.signal); });
    connect(&graph.widget, &DisplaySignalWidget::needUpdateFiltered, this,
            [&] { atUpdate = sampleValues(graph.signal); });
    QSignalSpy readOut(&graph.widget, &DisplaySignalWidget::displayValueStatusBar);

    const QPoint from = pixelAt(plot, index, original[index]);
    // Towards 0, away from the clamping; sideways motion does not move the point's key.
    const QPoint to = from + QPoint(25, original[index] > 1.0 ? 20 : -20);
    // The value is read off the axis before the press. The view is still during a drag, so this is
    // what the sample should take on; after the release the view may have been rescaled and the
    // pixel could mean another value.
    const double value = valueAt(plot, to);
    press(plot, from);
    move(plot, to, Qt::LeftButton);
    release(plot, to);

    // At the request for the undo copy nothing had changed yet, neither the sample nor its mirror.
    QCOMPARE(atSave, original);
    QVector<double> expected = original;
    expected[index] = value;
    if (mirroredSign != 0)
        expected[8 - index] = mirroredSign * value;
    QCOMPARE(sampleValues(graph.signal), expected);
    // The single update came after both writes. A half-finished pair would show here as a
    // difference in the mirrored entry.
    QCOMPARE(atUpdate, expected);
    // One read-out for one move, with the key of the grabbed point: the 25 pixels sideways leave
    // it unchanged.
    QCOMPARE(readOut.count(), 1);
    QCOMPARE(readOut.at(0).at(0).toDouble(), double(index));
    QCOMPARE(readOut.at(0).at(1).toInt(), index);

    // Every periodic copy shows the new values, in the signal and in the plot.
    for (int position = 0; position < graph.signal.values.size(); ++position)
        QCOMPARE(graph.signal.values[position], expected[position % 8]);
    QCOMPARE(plottedPoints(graph.mainGraph()).first.size(), graph.signal.keys.size());
    // The same sample one period to the right, looked up in the plotted points.
    QCOMPARE(plottedValueAt(graph.mainGraph(), index + 8.0), value);
}

void TestDisplaySignalWidget::dragClampsTheValue_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<int>("targetY");
    QTest::addColumn<double>("expected");

    // The mouse keeps dragging outside the widget.
    QTest::newRow("magnitude below zero") << GraphKind::Magnitude << 600 << 0.0;
    QTest::newRow("phase above pi") << GraphKind::Phase << -300 << pi;
    QTest::newRow("phase below -pi") << GraphKind::Phase << 600 << -pi;
}

void TestDisplaySignalWidget::dragClampsTheValue()
{
    QFETCH(GraphKind, kind);
    QFETCH(int, targetY);
    QFETCH(double, expected);

    ShownGraph graph(kind, signalOf(zeroToSeven(), kind == GraphKind::Phase ? phases : magnitudes));
    QCustomPlot *plot = graph.plot();
    const QPoint from = pixelAt(plot, 2.0, graph.signal.samples.value(2.0));
    const QPoint to(from.x(), targetY);
    // Makes sure the target really lies beyond the bound on this view; otherwise the drag would
    // simply reach it and the clamp would not be tested.
    QVERIFY(kind == GraphKind::Phase ? std::abs(valueAt(plot, to)) > pi : valueAt(plot, to) < 0.0);

    press(plot, from);
    move(plot, to, Qt::LeftButton);
    // Asked before the release, because the value has to be clamped while dragging. The mirror is
    // 8 - 2 = 6, and a phase clamped to pi puts -pi there.
    QCOMPARE(graph.signal.samples.value(2.0), expected);
    QCOMPARE(graph.signal.samples.value(6.0), kind == GraphKind::Phase ? -expected : expected);
    release(plot, to);
}

void TestDisplaySignalWidget::releaseRescalesOnlyOutOfView_data()
{
    QTest::addColumn<int>("targetY");
    QTest::addColumn<bool>("rescales");

    // A row of 2 is close to the plot's upper edge and above the plot area. The -1 in the next row
    // is a mark, not a position: the test then drags to the value 3.0, inside the view.
    QTest::newRow("released above the view") << 2 << true;
    QTest::newRow("released inside the view") << -1 << false;
}

void TestDisplaySignalWidget::releaseRescalesOnlyOutOfView()
{
    QFETCH(int, targetY);
    QFETCH(bool, rescales);

    ShownGraph graph(GraphKind::Magnitude, signalOf(zeroToSeven(), magnitudes));
    QCustomPlot *plot = graph.plot();
    const QCPRange before = plot->yAxis->range();
    const QPoint from = pixelAt(plot, 1.0, magnitudes[1]);
    const QPoint to(from.x(), targetY >= 0 ? targetY : pixelAt(plot, 1.0, 3.0).y());
    // Confirms for both rows that the target is outside or inside the view as the row says.
    QCOMPARE(valueAt(plot, to) > before.upper, rescales);

    press(plot, from);
    move(plot, to, Qt::LeftButton);
    release(plot, to);

    if (rescales) {
        // The extremes as the drag left them: the new top and the old bottom.
        QCOMPARE(graph.signal.maxValue, graph.signal.samples.value(1.0));
        // The old bottom is sample 4, which neither the drag of sample 1 nor its mirror 7 touches.
        QCOMPARE(graph.signal.minValue, 0.3);
        // The usual tenth of the span, now between 0.3 and the dragged value.
        const double margin = 0.1 * (graph.signal.maxValue - 0.3);
        compareRange(plot->yAxis->range(), 0.3 - margin, graph.signal.maxValue + margin);
    } else {
        QCOMPARE(plot->yAxis->range(), before);
    }
    // Panning works again after the drag.
    QVERIFY(plot->interactions().testFlag(QCP::iRangeDrag));
}

void TestDisplaySignalWidget::partnerPansByTheSameAmount()
{
    ShownGraph original(GraphKind::Original, signalOf(zeroToSeven(), timeValues));
    ShownGraph filtered(GraphKind::Filtered, signalOf(zeroToSeven(), timeValues));
    original.widget.setPartner(&filtered.widget);
    QSignalSpy partnerReadOut(&filtered.widget, &DisplaySignalWidget::displayValueStatusBar);
    QSignalSpy ownReadOut(&original.widget, &DisplaySignalWidget::displayValueStatusBar);

    const QCPRange xBefore = original.plot()->xAxis->range();
    const QCPRange yBefore = original.plot()->yAxis->range();
    const QPoint from = plotCentre(original.plot());
    // Dragging left raises the key range and dragging down raises the value range, so both
    // differences below are positive. The start is the middle of the plot, and both graphs begin
    // with equal ranges.
    drag(original.plot(), from, from + QPoint(-60, 25));

    const double dx = original.plot()->xAxis->range().lower - xBefore.lower;
    const double dy = original.plot()->yAxis->range().lower - yBefore.lower;
    QVERIFY(dx > 0.5 && dy > 0.1);
    // The expected range is the partner's old one plus the shift measured on the dragged graph, so
    // whole-pixel rounding does not matter and the tolerance can be tight.
    LORE_COMPARE_NEAR(filtered.plot()->xAxis->range().lower, xBefore.lower + dx, 1e-9);
    LORE_COMPARE_NEAR(filtered.plot()->xAxis->range().upper, xBefore.upper + dx, 1e-9);
    LORE_COMPARE_NEAR(filtered.plot()->yAxis->range().lower, yBefore.lower + dy, 1e-9);
    // The partner's range rules ran: its copies cover its new view.
    QVERIFY(filtered.signal.keys.last() >= filtered.plot()->xAxis->range().upper);
    // The events reached the partner's plot area only, not its own handlers.
    QCOMPARE(partnerReadOut.count(), 0);
    QVERIFY(ownReadOut.count() > 0);

    // And the other way round.
    const QCPRange partnerBefore = filtered.plot()->xAxis->range();
    // Dragged to the right, so the view moves left and the difference is negative. The partnership
    // was set on one side only and has to work from the other as well.
    drag(filtered.plot(), from, from + QPoint(40, 0));
    const double back = filtered.plot()->xAxis->range().lower - partnerBefore.lower;
    QVERIFY(back < -0.3);
    LORE_COMPARE_NEAR(original.plot()->xAxis->range().lower, partnerBefore.lower + back, 1e-9);
}

void TestDisplaySignalWidget::partnerStaysWhileAPointIsDragged()
{
    ShownGraph magnitude(GraphKind::Magnitude, signalOf(zeroToSeven(), magnitudes));
    ShownGraph phase(GraphKind::Phase, signalOf(zeroToSeven(), phases));
    magnitude.widget.setPartner(&phase.widget);
    const QCPRange phaseX = phase.plot()->xAxis->range();
    const QCPRange phaseY = phase.plot()->yAxis->range();

    const QPoint from = pixelAt(magnitude.plot(), 5.0, magnitudes[5]);
    // The path would pan both graphs if the press missed, since it goes sideways and up. On a
    // grabbed point it changes the sample and leaves the partner's view and samples alone.
    drag(magnitude.plot(), from, from + QPoint(-50, -30));

    QVERIFY(magnitude.signal.samples.value(5.0) != magnitudes[5]);
    QCOMPARE(phase.plot()->xAxis->range(), phaseX);
    QCOMPARE(phase.plot()->yAxis->range(), phaseY);
    QCOMPARE(sampleValues(phase.signal), phases);
}

// The filtered signal right after a load is a copy of the original, and the
// two partner graphs show the same copies and points; a new filtered signal
// then changes the filtered graph alone, and a wider view grows each
// graph's own copies.
void TestDisplaySignalWidget::partnersShowingOneSignalStayApart()
{
    ShownGraph original(GraphKind::Original, signalOf(zeroToSeven(), timeValues));
    ShownGraph filtered(GraphKind::Filtered, signalOf(zeroToSeven(), magnitudes));
    original.widget.setPartner(&filtered.widget);
    const QVector<double> xs{0.1, 0.35, 0.7, 1.3, 1.9, 2.2};
    const QVector<double> ys{1.0, -0.5, 0.25, 0.75, -1.0, 0.5};
    // Replaces the contents of the object the widget already points to, so setData has to be
    // called again for the graph to follow.
    original.signal = signalOf(xs, ys);
    original.widget.setData(&original.signal, false);
    // Copied after the original graph has extended its signal, so the filtered one starts out with
    // copies already in place and sharing their storage.
    filtered.signal = original.signal;
    filtered.widget.setData(&filtered.signal, false);

    const Signal loaded = signalOf(xs, ys);
    for (const ShownGraph *graph : {&original, &filtered}) {
        // Uses each signal's own counts: the two graphs may need different numbers of copies,
        // while the content of a copy has to be the same.
        const Signal expected =
            extended(loaded, graph->signal.leftPeriods, graph->signal.rightPeriods);
        QVERIFY(graph->signal.leftPeriods + graph->signal.rightPeriods > 0);
        QCOMPARE(graph->signal.keys, expected.keys);
        QCOMPARE(graph->signal.values, expected.values);
        QCOMPARE(plottedPoints(graph->mainGraph()), qMakePair(expected.keys, expected.values));
    }

    // A spectrum edit gives a new filtered signal at the same keys.
    const QVector<double> edited{0.5, 0.5, -0.25, 0.0, 1.5, 2.0};
    filtered.signal = signalOf(xs, edited);
    filtered.widget.setData(&filtered.signal, false);
    const Signal originalCopies =
        extended(loaded, original.signal.leftPeriods, original.signal.rightPeriods);
    // The original graph must not have picked up anything from the new filtered values, although
    // the keys are equal.
    QCOMPARE(original.signal.values, originalCopies.values);
    QCOMPARE(plottedPoints(original.mainGraph()),
             qMakePair(originalCopies.keys, originalCopies.values));
    const Signal filteredCopies = extended(signalOf(xs, edited), filtered.signal.leftPeriods,
                                           filtered.signal.rightPeriods);
    QCOMPARE(plottedPoints(filtered.mainGraph()),
             qMakePair(filteredCopies.keys, filteredCopies.values));

    // Zooming out widens both views and adds copies to both signals.
    filtered.signal = original.signal;
    filtered.widget.setData(&filtered.signal, false);
    // The wheel turns over the original graph alone; the filtered one widens as its partner, and
    // each adds copies to its own signal from a shared start.
    for (int step = 0; step < 12; ++step)
        turnWheel(original.plot(), plotCentre(original.plot()), -1);
    for (const ShownGraph *graph : {&original, &filtered}) {
        QVERIFY(graph->signal.leftPeriods > 1);
        const Signal expected =
            extended(loaded, graph->signal.leftPeriods, graph->signal.rightPeriods);
        QCOMPARE(graph->signal.keys, expected.keys);
        QCOMPARE(plottedPoints(graph->mainGraph()), qMakePair(expected.keys, expected.values));
    }
}

// Magnitude and phase come from one analysis with one set of keys; dragging
// a magnitude point changes the magnitude's copies and points, not the phase's.
void TestDisplaySignalWidget::partnersSharingKeysStayApartWhileDragged()
{
    ShownGraph magnitude(GraphKind::Magnitude, signalOf(zeroToSeven(), magnitudes));
    ShownGraph phase(GraphKind::Phase, signalOf(zeroToSeven(), phases));
    magnitude.widget.setPartner(&phase.widget);
    // Gives the phase the key vector of the magnitude, so both signals share one set of keys as
    // after an analysis.
    phase.signal.samples.assignSorted(magnitude.signal.samples.keyVector(), phases);
    // The cached vectors still describe the old samples after the assignment, so they have to be
    // rebuilt before the signal is shown again.
    phase.signal.rebuildVectors();
    magnitude.signal.rebuildVectors();
    magnitude.widget.setData(&magnitude.signal, false);
    phase.widget.setData(&phase.signal, false);
    const Signal phaseCopies = extended(signalOf(zeroToSeven(), phases),
                                        phase.signal.leftPeriods, phase.signal.rightPeriods);
    QVERIFY(phase.signal.leftPeriods + phase.signal.rightPeriods > 0);
    QCOMPARE(plottedPoints(phase.mainGraph()), qMakePair(phaseCopies.keys, phaseCopies.values));

    const QPoint from = pixelAt(magnitude.plot(), 3.0, magnitudes[3]);
    drag(magnitude.plot(), from, from + QPoint(0, -30));
    const double dragged = magnitude.signal.samples.value(3.0);
    QVERIFY(dragged != magnitudes[3]);
    QVector<double> expected = magnitudes;
    // The drag also writes the mirror, 8 - 3 = 5, with the same sign for a magnitude.
    expected[3] = dragged;
    expected[5] = dragged;
    const Signal magnitudeCopies = extended(signalOf(zeroToSeven(), expected),
                                            magnitude.signal.leftPeriods,
                                            magnitude.signal.rightPeriods);
    QCOMPARE(plottedPoints(magnitude.mainGraph()),
             qMakePair(magnitudeCopies.keys, magnitudeCopies.values));
    // The keys are shared and the magnitude's values were written in place, so this is where a
    // write into common storage would show.
    QCOMPARE(phase.signal.keys, phaseCopies.keys);
    QCOMPARE(phase.signal.values, phaseCopies.values);
    QCOMPARE(plottedPoints(phase.mainGraph()), qMakePair(phaseCopies.keys, phaseCopies.values));
}

void TestDisplaySignalWidget::wheelZoomDirectionsInBothPartners_data()
{
    QTest::addColumn<QString>("selectedAxis");
    QTest::addColumn<bool>("overYAxisLabels");
    QTest::addColumn<bool>("zoomsX");
    QTest::addColumn<bool>("zoomsY");

    // With no axis selected the wheel zooms both directions, with one selected it zooms that one.
    // A selection also wins over the mouse position: in the last row x zooms although the pointer
    // is over the y labels.
    QTest::newRow("no axis selected") << QString() << false << true << true;
    QTest::newRow("x axis selected") << QStringLiteral("x") << false << true << false;
    QTest::newRow("y axis selected") << QStringLiteral("y") << false << false << true;
    // Over an axis the plot zooms that axis alone; the partner follows suit.
    QTest::newRow("over the y labels") << QString() << true << false << true;
    QTest::newRow("over the y labels, x selected") << QStringLiteral("x") << true << true << false;
}

void TestDisplaySignalWidget::wheelZoomDirectionsInBothPartners()
{
    QFETCH(QString, selectedAxis);
    QFETCH(bool, overYAxisLabels);
    QFETCH(bool, zoomsX);
    QFETCH(bool, zoomsY);

    ShownGraph magnitude(GraphKind::Magnitude, signalOf(zeroToSeven(), magnitudes), true);
    // Both graphs get the same values and the same centring, so they start with equal ranges and
    // their results can be compared directly.
    ShownGraph phase(GraphKind::Phase, signalOf(zeroToSeven(), magnitudes), true);
    magnitude.widget.setPartner(&phase.widget);
    QCustomPlot *plot = magnitude.plot();

    // Select an axis the way a user does: a click on its line.
    const QCPAxisRect *area = plot->axisRect();
    if (selectedAxis == QLatin1String("x")) {
        const QPoint onAxis(area->center().x(), area->bottom());
        press(plot, onAxis);
        release(plot, onAxis);
        // Confirms that the click has selected the axis before the wheel turns; a missed click
        // would test the row without a selection instead.
        QVERIFY(plot->xAxis->selectedParts().testFlag(QCPAxis::spAxis));
    } else if (selectedAxis == QLatin1String("y")) {
        const QPoint onAxis(area->left(), area->center().y());
        press(plot, onAxis);
        release(plot, onAxis);
        QVERIFY(plot->yAxis->selectedParts().testFlag(QCPAxis::spAxis));
    }

    const QCPRange x = plot->xAxis->range();
    const QCPRange y = plot->yAxis->range();
    const QCPRange partnerX = phase.plot()->xAxis->range();
    const QCPRange partnerY = phase.plot()->yAxis->range();
    const QPoint inside = pixelAt(plot, 2.0, 1.0);
    // Over the middle of the widest value label.
    int widest = 0;
    for (const QRect &box : TickLabelBoxes::ofAxis(plot->yAxis))
        widest = std::max(widest, box.width());
    // Labels end at the axis distance left of the plot area and extend from there to the left, so
    // half the widest one further on is its middle.
    const int overLabels = area->left() - TickLabelBoxes::distanceToAxis(plot->yAxis) - widest / 2;
    turnWheel(plot, overYAxisLabels ? QPoint(overLabels, inside.y()) : inside, 2);

    QCOMPARE(plot->xAxis->range().size() < x.size(), zoomsX);
    QCOMPARE(plot->yAxis->range().size() < y.size(), zoomsY);
    QCOMPARE(phase.plot()->xAxis->range().size() < partnerX.size(), zoomsX);
    QCOMPARE(phase.plot()->yAxis->range().size() < partnerY.size(), zoomsY);
    // Same step about the same pixel: the same relative change in both.
    LORE_COMPARE_NEAR(phase.plot()->xAxis->range().size() / partnerX.size(),
                      plot->xAxis->range().size() / x.size(), 1e-9);
    // Equal starting ranges zoomed about the same pixel give the same lower end. A zoom about
    // another point could have the same ratio and would fail here.
    LORE_COMPARE_NEAR(phase.plot()->xAxis->range().lower, plot->xAxis->range().lower, 1e-9);
}

// Supplies main() with a QApplication, which widgets cannot be created without. The generated
// meta-object code is included after it because the Q_OBJECT class is defined in this source and
// not in a header.
QTEST_MAIN(TestDisplaySignalWidget)
#include "tst_displaysignalwidget.moc"
