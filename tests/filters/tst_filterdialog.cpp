/*
 * Checks that three sides of the filter dialog agree for kinds 0 to 6: its widgets, the curve in
 * its preview, and the gain that OK applies to the caller's spectrum. Expected curves come mainly
 * from FilterPreview::points and expected spectra from FilterGain::apply, so the tests pin how the
 * dialog passes parameters on. Edits arrive as key presses, and runModal plays them inside exec()
 * where the result code matters. Translated texts come from small XML windows built in memory; the
 * last two tests use the shipped languages and measure labels for one to ten million samples.
 */
#include "filterdialog.h"
#include "filtergain.h"
#include "filterpreview.h"
#include "localization.h"
#include "localizationnode.h"
#include "roundstepaxisticker.h"
#include "sampledsignal.h"

#include "filtertestdata.h"
#include "ticklabelboxes.h"
#include "ticklabels.h"

#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <qcustomplot.h>

#include <functional>
#include <memory>

using Lore::FilterDialog;
using Lore::FilterKind;
using Lore::FilterParameters;
using Lore::LocalizationNode;
using Lore::Signal;

using namespace FilterTestData;

namespace {

// Many numbers in the tables below depend on this length: the opening value 15 is half - 1, the
// inverted slider values are 16 minus the frequency, and 17 and 20 are chosen to lie beyond half.
constexpr int spectrumLength = 32; // half = 16
// The highest frequency the fields and sliders accept; the value itself is allowed.
constexpr int half = spectrumLength / 2;

// Builds a new spectrum on each call, so a test can compare one that went through the dialog with
// an untouched one.
Signal rampSpectrum()
{
    return FilterTestData::rampSpectrum(spectrumLength);
}

// Never returns null: a missing widget ends the program through qFatal with its name. Callers can
// therefore use the result directly. The search matches the type as well as the name, and QWidget
// serves where only the geometry matters.
template<typename Widget>
Widget *part(const FilterDialog &dialog, const char *name)
{
    auto *widget = dialog.findChild<Widget *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("filter dialog has no %s", name);
    return widget;
}

// Field 1 and slider 1 hold the cut-off, or the lower edge for the band-pass. Field 2 and slider 2
// hold the upper edge.
QLineEdit *field1(const FilterDialog &dialog) { return part<QLineEdit>(dialog, "valueField1"); }
QLineEdit *field2(const FilterDialog &dialog) { return part<QLineEdit>(dialog, "valueField2"); }
QSlider *slider1(const FilterDialog &dialog) { return part<QSlider>(dialog, "slider1"); }
QSlider *slider2(const FilterDialog &dialog) { return part<QSlider>(dialog, "slider2"); }
// The box exists for kinds without an order too, where it is only hidden. Tests may therefore send
// keys to it whatever the kind.
QSpinBox *orderBox(const FilterDialog &dialog) { return part<QSpinBox>(dialog, "orderSpinBox"); }

// The preview's points in the order the plot draws its line through them.
QVector<QPointF> drawnPoints(const FilterDialog &dialog)
{
    // QCustomPlot keeps the data sorted by key. A vertical edge is two points with the same key,
    // such as (14.5, 0) followed by (14.5, 1).
    const QCPGraph *graph = part<QCustomPlot>(dialog, "previewPlot")->graph(0);
    QVector<QPointF> points;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        points.append(QPointF(it->key, it->value));
    return points;
}

// Where the style draws the handle of a slider shaped like `shape`, with the
// given value and appearance (by default those of `shape`).
QRect handleRect(const QSlider &shape, int value = -1, bool inverted = true)
{
    // A subclass is needed because initStyleOption is protected. Using a separate slider lets a
    // test ask for another value or direction without moving the dialog's own slider and setting
    // off its reactions.
    struct ProbeSlider : QSlider
    {
        using QSlider::QSlider;
        QRect handle()
        {
            QStyleOptionSlider option;
            initStyleOption(&option);
            return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        }
    };
    ProbeSlider probe(shape.orientation());
    probe.resize(shape.size());
    // The range has to come before the value, since setValue clamps to the range in force at that
    // moment.
    probe.setRange(shape.minimum(), shape.maximum());
    // Slider values start at 0 here, so a negative value is free to mean "as in shape".
    probe.setValue(value < 0 ? shape.value() : value);
    // The last argument counts only when a value is given. With handleRect(slider) alone, the
    // slider's own direction is used.
    probe.setInvertedAppearance(value < 0 ? shape.invertedAppearance() : inverted);
    return probe.handle();
}

// Replaces the whole text of a value field by typing `keys`, one key at a time.
void typeInto(QLineEdit *field, const QString &keys)
{
    // With the whole text selected, the first key replaces it and the following ones are appended.
    field->selectAll();
    // The dialog sees a change after every key, so the texts in between count as well: "16"
    // arrives as "1" and then as "16".
    QTest::keyClicks(field, keys);
}

// Runs the dialog modally; `act` is done on it once it is the active modal
// widget. A dialog that never became modal ends with -1 instead of hanging.
int runModal(FilterDialog &dialog, const std::function<void(FilterDialog &)> &act)
{
    // Queued before exec(), so it runs once the modal loop spins. The timer is tied to the dialog
    // and is dropped if that is destroyed first. The action is copied into the lambda because it
    // runs later.
    QTimer::singleShot(0, &dialog, [&dialog, act]() {
        if (QApplication::activeModalWidget() != &dialog) {
            // -1 is neither Accepted nor Rejected, so the caller's comparison of the result fails.
            dialog.done(-1);
            return;
        }
        // The action has to close the dialog itself, through a button, a key or close(); otherwise
        // exec() does not return.
        act(dialog);
    });
    return dialog.exec();
}

void clickButton(FilterDialog &dialog, const char *name)
{
    QTest::mouseClick(part<QPushButton>(dialog, name), Qt::LeftButton);
}

Signal filtered(Signal magnitude, FilterKind kind, const FilterParameters &parameters)
{
    // apply works in place, here on the by-value parameter, so the caller's spectrum stays
    // unfiltered and can still be given to a dialog.
    Lore::FilterGain::apply(magnitude, kind, parameters);
    return magnitude;
}

// Indexed by the number of the kind, so the order must follow FilterKind. A name left out would
// leave a null pointer at the end of the array.
const char *const kindNames[Lore::filterKindCount] = {
    "ideal low-pass",     "ideal high-pass",      "Gaussian low-pass",    "Gaussian high-pass",
    "Butterworth low-pass", "Butterworth high-pass", "band-pass"};

// A "FilterDialog" window element parsed from `body`; the document stays
// alive inside the node.
std::unique_ptr<LocalizationNode> filterWindow(const QString &body)
{
    // Supplies the root and window elements, so a test writes only what stands inside the window.
    QDomDocument document;
    const QString xml = QStringLiteral("<WaveloreLocalization languageName=\"Test\">"
                                       "<window name=\"FilterDialog\">%1</window>"
                                       "</WaveloreLocalization>")
                            .arg(body);
    if (!document.setContent(xml))
        qFatal("test language document does not parse");
    LocalizationNode root(QStringLiteral("Test"), QString(), document, document.documentElement());
    // The caller owns the node. The result may be null, so tests check it before use.
    return root.findWindow(QStringLiteral("FilterDialog"));
}

QString uiElement(const QString &name, const QString &text)
{
    // Name and text enter the XML unescaped, so they must not contain characters such as & or <.
    // Both are filled in by one arg() call, so a percent sign followed by a digit in the name is
    // not replaced again.
    return QStringLiteral("<UIElement name=\"%1\"><text>%2</text></UIElement>").arg(name, text);
}

QString useCase(const QString &name, const QString &filterName)
{
    // A filter name is a text element nested in the element of its kind. useCase("BandPass",
    // "Bandpass") gives a UseCase named BandPass that holds a UIElement named filterName with the
    // text Bandpass.
    return QStringLiteral("<UseCase name=\"%1\">%2</UseCase>")
        .arg(name, uiElement(QStringLiteral("filterName"), filterName));
}

} // namespace

// The class has no fields: each test builds its own spectrum and dialog, so the order of the tests
// does not matter. The rows of okAppliesFilter_data serve three tests, and those of addLengthRows
// serve two.
class TestFilterDialog : public QObject
{
    Q_OBJECT

private slots:
    void fixedGeometry();
    void previewAxesAreFixed();
    void initialState_data();
    void initialState();
    void idealHighPassPreviewRisesBeforeCutOff();
    void typedValues_data();
    void typedValues();
    void pastedOutOfRangeValueSnapsBack_data();
    void pastedOutOfRangeValueSnapsBack();
    void orderSpinBoxRedrawsPreview();
    void bandPassSlider1DragsSlider2();
    void bandPassSlider2DragsSlider1();
    void bandPassInvalidLowerEdgeSnapsBack();
    void okAppliesFilter_data();
    void okAppliesFilter();
    void okAppliesChangedParameters_data();
    void okAppliesChangedParameters();
    void dialogWithoutSpectrumOnlyChooses_data();
    void dialogWithoutSpectrumOnlyChooses();
    void rejectLeavesMagnitude_data();
    void rejectLeavesMagnitude();
    void singleCoefficientSpectrum_data();
    void singleCoefficientSpectrum();
    void emptySpectrum();
    void localizedTexts();
    void localizationFallbacks_data();
    void localizationFallbacks();
    void previewLabelsKeepApartAtAnyLength_data();
    void previewLabelsKeepApartAtAnyLength();
    void maximumLabelsAreShownWhole_data();
    void maximumLabelsAreShownWhole();
};

void TestFilterDialog::fixedGeometry()
{
    // The dialog keeps a pointer to this spectrum and writes to it on OK, so the spectrum is
    // declared first and outlives the dialog. The same order is kept in the tests below.
    Signal magnitude = rampSpectrum();
    FilterDialog dialog(6, &magnitude, nullptr);
    // It opens at its design size and may shrink to half of it.
    QCOMPARE(dialog.size(), QSize(650, 250));
    QCOMPARE(dialog.minimumSize(), QSize(325, 125));
    QVERIFY(dialog.isModal());

    // valueField2 and orderSpinBox have the same rectangle because a kind shows at most one of
    // them. Hidden widgets are measured here too.
    const QList<QPair<const char *, QRect>> geometries{
        {"titleLabel", {0, 5, 650, 25}},       {"formulaLabel", {10, 35, 300, 25}},
        {"previewPlot", {10, 70, 290, 170}},   {"parameterLabel1", {320, 70, 25, 30}},
        {"valueField1", {345, 70, 45, 30}},    {"minimumLabel1", {400, 70, 10, 30}},
        {"slider1", {410, 70, 200, 30}},
        {"parameterLabel2", {320, 110, 25, 30}}, {"valueField2", {345, 110, 45, 30}},
        {"orderSpinBox", {345, 110, 45, 30}},  {"minimumLabel2", {400, 110, 10, 30}},
        {"slider2", {410, 110, 200, 30}},
        {"okButton", {540, 210, 100, 30}},     {"cancelButton", {430, 210, 100, 30}},
    };
    for (const auto &expected : geometries)
        QCOMPARE(part<QWidget>(dialog, expected.first)->geometry(), expected.second);
    // Right of the sliders, at least 20 pixels wide: more where "16" needs it.
    const QPair<const char *, int> maximumLabels[] = {{"maximumLabel1", 70},
                                                      {"maximumLabel2", 110}};
    for (const auto &[name, y] : maximumLabels) {
        const QRect geometry = part<QWidget>(dialog, name)->geometry();
        // The slider starts at 410 and is 200 wide, so the label follows after a gap of 5.
        QCOMPARE(geometry.topLeft(), QPoint(615, y));
        QCOMPARE(geometry.height(), 30);
        // The exact width depends on the font, so only the lower limit is checked.
        QVERIFY(geometry.width() >= 20);
    }

    const auto *plot = part<QCustomPlot>(dialog, "previewPlot");
    QCOMPARE(plot->cursor().shape(), Qt::CrossCursor);
    // The captions are children of the plot, so their positions count from its corner: (275, 143)
    // in the plot is (285, 213) in the dialog.
    QCOMPARE(part<QLabel>(dialog, "frequencyAxisLabel")->parentWidget(), plot);
    QCOMPARE(part<QLabel>(dialog, "frequencyAxisLabel")->geometry(), QRect(275, 143, 20, 20));
    QCOMPARE(part<QLabel>(dialog, "gainAxisLabel")->geometry(), QRect(4, 0, 34, 20));
    QCOMPARE(part<QLabel>(dialog, "gainAxisLabel")->text(), QStringLiteral(u"G(ω)"));
    QCOMPARE(part<QLabel>(dialog, "titleLabel")->font().pointSize(), 14);
}

void TestFilterDialog::previewAxesAreFixed()
{
    Signal magnitude = rampSpectrum();
    FilterDialog dialog(0, &magnitude, nullptr);
    // Typing redraws the curve first; the ranges checked below must not have adapted to the new
    // data.
    typeInto(field1(dialog), QStringLiteral("9"));

    const auto *plot = part<QCustomPlot>(dialog, "previewPlot");
    // One beyond half, so the curve's last point at 16 does not sit on the right edge. The gain
    // range likewise leaves room below 0 and above 1.
    QCOMPARE(plot->xAxis->range(), QCPRange(0, half + 1));
    QCOMPARE(plot->yAxis->range(), QCPRange(-0.1, 1.2));
    // The cast gives null for any other ticker class.
    QVERIFY(plot->xAxis->ticker().dynamicCast<Lore::RoundStepAxisTicker>());
    // Whole frequencies, 1 or 2 apart here: labels as the other graphs write them.
    const QVector<double> ticks = plot->xAxis->tickVector();
    // Checked first because the step below reads the second tick.
    QVERIFY(ticks.size() >= 2);
    QCOMPARE(ticks.constFirst(), 0.0);
    const double step = ticks[1] - ticks[0];
    QVERIFY2(step == 1.0 || step == 2.0, qPrintable(QString::number(step)));
    QCOMPARE(plot->xAxis->tickVectorLabels().constFirst(), QStringLiteral("0"));
    QCOMPARE(plot->yAxis->numberFormat(), QStringLiteral("f"));
    QCOMPARE(plot->yAxis->numberPrecision(), 2);
    QCOMPARE(plot->graphCount(), 1);
    QCOMPARE(plot->graph(0)->brush().color(), QColor(0, 0, 255, 20));
    QCOMPARE(plot->graph(0)->brush().style(), Qt::SolidPattern);
    // An empty set of interactions: the preview can be neither dragged nor zoomed.
    QCOMPARE(plot->interactions(), QCP::Interactions());
}

void TestFilterDialog::initialState_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("parameterName1");
    QTest::addColumn<QString>("fieldText1");
    QTest::addColumn<int>("sliderValue1");
    QTest::addColumn<bool>("inverted1");
    QTest::addColumn<QString>("parameterName2");
    QTest::addColumn<int>("order");
    QTest::addColumn<FilterParameters>("shownParameters");

    // An order of -1 means no spin box; an empty second name means row 2 stays hidden.
    QTest::newRow("ideal low-pass")
        << 0 << "Ideal low-pass filter" << QStringLiteral(u"G(ω) = { 1 if ω ≤ ω₀; else 0 }")
        << QStringLiteral(u"ω₀: ") << "1" << 1 << false << QString() << -1 << cutOff(1);
    // High-pass kinds open one below the top of the range. Their slider is inverted and holds half
    // - omega0, so a cut-off of 15 is slider value 16 - 15 = 1.
    QTest::newRow("ideal high-pass")
        << 1 << "Ideal high-pass filter" << QStringLiteral(u"G(ω) = { 1 if ω ≥ ω₀; else 0 }")
        << QStringLiteral(u"ω₀: ") << "15" << 1 << true << QString() << -1 << cutOff(15);
    QTest::newRow("Gaussian low-pass")
        << 2 << "Gaussian low-pass filter" << QStringLiteral(u"G(ω) = exp(-ω²/2ω₀²)")
        << QStringLiteral(u"ω₀: ") << "1" << 1 << false << QString() << -1 << cutOff(1);
    QTest::newRow("Gaussian high-pass")
        << 3 << "Gaussian high-pass filter" << QStringLiteral(u"G(ω) = 1 - exp(-ω²/2ω₀²)")
        << QStringLiteral(u"ω₀: ") << "15" << 1 << true << QString() << -1 << cutOff(15);
    // The Butterworth kinds open with order 2 and use row 2 for the spin box alone, without a
    // slider.
    QTest::newRow("Butterworth low-pass")
        << 4 << "Butterworth low-pass filter" << QStringLiteral(u"G(ω) = 1 / (1 + (ω/ω₀)²ⁿ)")
        << QStringLiteral(u"ω₀: ") << "1" << 1 << false << QStringLiteral("n: ") << 2
        << cutOff(1, 2);
    QTest::newRow("Butterworth high-pass")
        << 5 << "Butterworth high-pass filter" << QStringLiteral(u"G(ω) =  1 / (1 + (ω₀/ω)²ⁿ)")
        << QStringLiteral(u"ω₀: ") << "15" << 1 << true << QStringLiteral("n: ") << 2
        << cutOff(15, 2);
    // Slider 1 is inverted and slider 2 is not, so the band from 1 to 15 puts both sliders at the
    // value 15.
    QTest::newRow("band-pass")
        << 6 << "Ideal band-pass filter" << QStringLiteral(u"G(ω) = { 1 if ω₁ ≤ ω ≤ ω₂; else 0 }")
        << QStringLiteral(u"ω₁: ") << "1" << 15 << true << QStringLiteral(u"ω₂: ") << -1
        << band(1, 15);
}

void TestFilterDialog::initialState()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, formula);
    QFETCH(QString, parameterName1);
    QFETCH(QString, fieldText1);
    QFETCH(int, sliderValue1);
    QFETCH(bool, inverted1);
    QFETCH(QString, parameterName2);
    QFETCH(int, order);
    QFETCH(FilterParameters, shownParameters);

    Signal magnitude = rampSpectrum();
    FilterDialog dialog(kind, &magnitude, nullptr);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Setup filter properties..."));
    QCOMPARE(part<QLabel>(dialog, "titleLabel")->text(), title);
    QCOMPARE(part<QLabel>(dialog, "formulaLabel")->text(), formula);
    QCOMPARE(part<QPushButton>(dialog, "okButton")->text(), QStringLiteral("OK"));
    QCOMPARE(part<QPushButton>(dialog, "cancelButton")->text(), QStringLiteral("Cancel"));

    QCOMPARE(part<QLabel>(dialog, "parameterLabel1")->text(), parameterName1);
    QCOMPARE(field1(dialog)->text(), fieldText1);
    // For inverted sliders this differs from the field: the field shows the frequency, the slider
    // its distance from half.
    QCOMPARE(slider1(dialog)->value(), sliderValue1);
    QCOMPARE(slider1(dialog)->minimum(), 0);
    QCOMPARE(slider1(dialog)->maximum(), half);
    QCOMPARE(slider1(dialog)->invertedAppearance(), inverted1);
    QCOMPARE(part<QLabel>(dialog, "minimumLabel1")->text(), QStringLiteral("0"));
    QCOMPARE(part<QLabel>(dialog, "maximumLabel1")->text(), QStringLiteral("16"));
    // The dialog is not shown, so isVisible() would be false throughout. isVisibleTo tells whether
    // the widget would appear together with the dialog.
    for (const char *row1 : {"parameterLabel1", "valueField1", "minimumLabel1", "slider1",
                             "maximumLabel1"})
        QVERIFY2(part<QWidget>(dialog, row1)->isVisibleTo(&dialog), row1);

    const bool bandPass = kind == 6;
    QCOMPARE(part<QLabel>(dialog, "parameterLabel2")->isVisibleTo(&dialog),
             !parameterName2.isEmpty());
    if (!parameterName2.isEmpty())
        QCOMPARE(part<QLabel>(dialog, "parameterLabel2")->text(), parameterName2);
    QCOMPARE(orderBox(dialog)->isVisibleTo(&dialog), order >= 0);
    if (order >= 0) {
        QCOMPARE(orderBox(dialog)->value(), order);
        QCOMPARE(orderBox(dialog)->minimum(), 0);
        QCOMPARE(orderBox(dialog)->maximum(), 99);
    }
    // The label and the spin box of row 2 were checked above because the Butterworth kinds use
    // them too. These four widgets belong to the band-pass alone.
    for (const char *row2 : {"valueField2", "minimumLabel2", "slider2", "maximumLabel2"})
        QVERIFY2(part<QWidget>(dialog, row2)->isVisibleTo(&dialog) == bandPass, row2);
    if (bandPass) {
        QCOMPARE(field2(dialog)->text(), QStringLiteral("15"));
        QCOMPARE(slider2(dialog)->value(), 15);
        QVERIFY(!slider2(dialog)->invertedAppearance());
        QCOMPARE(part<QLabel>(dialog, "maximumLabel2")->text(), QStringLiteral("16"));
    }

    const auto kindNumber = static_cast<FilterKind>(kind);
    QCOMPARE(dialog.kind(), kindNumber);
    QCOMPARE(dialog.half(), half);
    const FilterParameters chosen = dialog.parameters();
    // Fields that the kind does not use are compared as well, so the dialog has to leave them at
    // the defaults that cutOff and band leave.
    QCOMPARE(chosen.cutOff, shownParameters.cutOff);
    QCOMPARE(chosen.lowerEdge, shownParameters.lowerEdge);
    QCOMPARE(chosen.upperEdge, shownParameters.upperEdge);
    QCOMPARE(chosen.order, shownParameters.order);
    // The curve has to be drawn on opening, before any input, from the same parameters that
    // parameters() reports.
    QCOMPARE(drawnPoints(dialog), Lore::FilterPreview::points(kindNumber, half, shownParameters));
}

void TestFilterDialog::idealHighPassPreviewRisesBeforeCutOff()
{
    Signal magnitude = rampSpectrum();
    FilterDialog dialog(1, &magnitude, nullptr);

    // Written out by hand instead of taken from FilterPreview::points, so this test pins the
    // points themselves. The jump lies halfway between 14 and 15 and needs two points at 14.5;
    // without them the line would slope from 14 to 15.
    QVector<QPointF> expected;
    for (int i = 0; i <= 14; ++i)
        expected.append(QPointF(i, 0));
    expected << QPointF(14.5, 0) << QPointF(14.5, 1) << QPointF(15, 1) << QPointF(16, 1);
    QCOMPARE(drawnPoints(dialog), expected);

    // The handle stands where a normal slider puts omega0 = 15: one step from the right end.
    const QSlider *inverted = slider1(dialog);
    // The inverted slider has value 1 and must draw its handle where an ordinary one with value 15
    // has it.
    QCOMPARE(handleRect(*inverted), handleRect(*inverted, 15, false));
    // Rules out that the two rectangles agree only because both are wrong, for example empty.
    QVERIFY(handleRect(*inverted).left() > inverted->width() / 2);
}

void TestFilterDialog::typedValues_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<int>("sliderValue");
    QTest::addColumn<FilterParameters>("previewParameters");

    // Typing "20" key by key: "2" is accepted, then "20" exceeds half and snaps back to 2.
    QTest::newRow("ideal low-pass 8") << 0 << "8" << "8" << 8 << cutOff(8);
    QTest::newRow("ideal low-pass 3") << 0 << "3" << "3" << 3 << cutOff(3);
    QTest::newRow("ideal low-pass 20") << 0 << "20" << "2" << 2 << cutOff(2);
    QTest::newRow("ideal high-pass 8") << 1 << "8" << "8" << 8 << cutOff(8);
    // Field and slider part ways on an inverted slider: 3 in the field is 16 - 3 = 13 on the
    // slider.
    QTest::newRow("ideal high-pass 3") << 1 << "3" << "3" << 13 << cutOff(3);
    // After the snap back to 2 the slider has to stand at 16 - 2 = 14.
    QTest::newRow("ideal high-pass 20") << 1 << "20" << "2" << 14 << cutOff(2);
    QTest::newRow("Gaussian low-pass 3") << 2 << "3" << "3" << 3 << cutOff(3);
    QTest::newRow("Gaussian low-pass 20") << 2 << "20" << "2" << 2 << cutOff(2);
    QTest::newRow("Gaussian high-pass 3") << 3 << "3" << "3" << 13 << cutOff(3);
    QTest::newRow("Gaussian high-pass 20") << 3 << "20" << "2" << 14 << cutOff(2);
    QTest::newRow("Butterworth low-pass 3") << 4 << "3" << "3" << 3 << cutOff(3, 2);
    // Both "1" and "16" are accepted on the way, and 16 equals half, so this row pins the upper
    // limit as allowed.
    QTest::newRow("Butterworth low-pass 16") << 4 << "16" << "16" << 16 << cutOff(16, 2);
    QTest::newRow("Butterworth high-pass 3") << 5 << "3" << "3" << 13 << cutOff(3, 2);
    QTest::newRow("Butterworth high-pass 20") << 5 << "20" << "2" << 14 << cutOff(2, 2);
    // 8 is half of 16, so the inverted slider shows the same number here. The next row tells the
    // directions apart.
    QTest::newRow("band-pass 8") << 6 << "8" << "8" << 8 << band(8, 15);
    QTest::newRow("band-pass 3") << 6 << "3" << "3" << 13 << band(3, 15);
    QTest::newRow("band-pass 20") << 6 << "20" << "2" << 14 << band(2, 15);
    // Zero is the lower limit and is allowed.
    QTest::newRow("ideal low-pass 0") << 0 << "0" << "0" << 0 << cutOff(0);
    // A lone minus is no number, so the field returns to the value it opened with.
    QTest::newRow("ideal low-pass minus") << 0 << "-" << "1" << 1 << cutOff(1);
    QTest::newRow("ideal low-pass letter") << 0 << "x" << "1" << 1 << cutOff(1);
    QTest::newRow("ideal high-pass letter") << 1 << "x" << "15" << 1 << cutOff(15);
}

void TestFilterDialog::typedValues()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, fieldText);
    QFETCH(int, sliderValue);
    QFETCH(FilterParameters, previewParameters);

    Signal magnitude = rampSpectrum();
    FilterDialog dialog(kind, &magnitude, nullptr);
    typeInto(field1(dialog), typed);

    QCOMPARE(field1(dialog)->text(), fieldText);
    QCOMPARE(slider1(dialog)->value(), sliderValue);
    // The curve must match the accepted value, so rejected input may not leave a trace in the
    // preview either.
    QCOMPARE(drawnPoints(dialog),
             Lore::FilterPreview::points(static_cast<FilterKind>(kind), half, previewParameters));
}

void TestFilterDialog::pastedOutOfRangeValueSnapsBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("inverted");
    // One entry per kind in the order of kindNames. The three high-pass kinds and the band-pass
    // have an inverted slider 1.
    const QVector<bool> inverted{false, true, false, true, false, true, true};
    for (int kind = 0; kind < Lore::filterKindCount; ++kind)
        QTest::newRow(kindNames[kind]) << kind << inverted.at(kind);
}

void TestFilterDialog::pastedOutOfRangeValueSnapsBack()
{
    QFETCH(int, kind);
    QFETCH(bool, inverted);
    // Translates a frequency into the expected slider value: 12 stays 12 on a plain slider and
    // becomes 16 - 12 = 4 on an inverted one.
    const auto sliderFor = [inverted](int frequency) { return inverted ? half - frequency : frequency; };

    Signal magnitude = rampSpectrum();
    FilterDialog dialog(kind, &magnitude, nullptr);
    QLineEdit *field = field1(dialog);
    // A paste replaces the text in a single change. Unlike with typing, no valid "2" comes before
    // "20", so the field has to return to the value it had before the paste. This overwrites the
    // clipboard.
    const auto paste = [field](const QString &text) {
        QApplication::clipboard()->setText(text);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    };

    paste(QStringLiteral("12"));
    QCOMPARE(slider1(dialog)->value(), sliderFor(12));
    // Kept for comparison: the rejected paste must leave the curve exactly as it is now.
    const QVector<QPointF> previewAt12 = drawnPoints(dialog);

    paste(QStringLiteral("20"));
    QCOMPARE(field->text(), QStringLiteral("12"));
    QCOMPARE(slider1(dialog)->value(), sliderFor(12));
    QCOMPARE(drawnPoints(dialog), previewAt12);

    // Erasing digit by digit: "1" is taken, an empty field snaps back at once.
    field->end(false);
    // The cursor was put at the end, so this key removes the 2 of "12".
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("1"));
    QCOMPARE(slider1(dialog)->value(), sliderFor(1));
    // The last accepted value is now 1, so the field returns to that and not to 12.
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("1"));
    QCOMPARE(slider1(dialog)->value(), sliderFor(1));
}

void TestFilterDialog::orderSpinBoxRedrawsPreview()
{
    // The two Butterworth kinds, which are the ones with an order.
    for (int kind : {4, 5}) {
        Signal magnitude = rampSpectrum();
        FilterDialog dialog(kind, &magnitude, nullptr);
        // Read from the dialog because the two kinds open with different cut-offs, 1 and 15.
        const int omega0 = dialog.parameters().cutOff;
        // From the opening order 2, two steps up lead to 4.
        QTest::keyClick(orderBox(dialog), Qt::Key_Up);
        QTest::keyClick(orderBox(dialog), Qt::Key_Up);
        QCOMPARE(orderBox(dialog)->value(), 4);
        QCOMPARE(drawnPoints(dialog), Lore::FilterPreview::points(static_cast<FilterKind>(kind),
                                                                  half, cutOff(omega0, 4)));
        QCOMPARE(dialog.parameters().order, 4);
    }
}

void TestFilterDialog::bandPassSlider1DragsSlider2()
{
    Signal magnitude = rampSpectrum();
    FilterDialog dialog(6, &magnitude, nullptr);
    // 5 is still above the lower edge 1, so slider 1 does not move yet.
    typeInto(field2(dialog), QStringLiteral("5"));
    QCOMPARE(slider2(dialog)->value(), 5);

    // Slider 1 is inverted: its value is half - omega1, so value 9 puts omega1 at 7 > omega2.
    slider1(dialog)->setFocus();
    // The down key lowers the slider value, from 15 to 9 in six presses, and so raises omega1 from
    // 1 to 7. The fifth press takes it to 6, past omega2 = 5, and from there omega2 has to follow.
    for (int presses = 0; presses < 6; ++presses)
        QTest::keyClick(slider1(dialog), Qt::Key_Down);
    QCOMPARE(slider1(dialog)->value(), 9);
    QCOMPARE(field1(dialog)->text(), QStringLiteral("7"));
    QCOMPARE(slider2(dialog)->value(), 7);
    QCOMPARE(field2(dialog)->text(), QStringLiteral("7"));
    // With both edges at 7 the band still passes that one frequency.
    QCOMPARE(drawnPoints(dialog), Lore::FilterPreview::points(FilterKind::BandPass, half, band(7, 7)));

    // Home goes to slider value 0, which on the inverted slider is the highest frequency, 16. The
    // upper edge has to follow up to the end of its range.
    QTest::keyClick(slider1(dialog), Qt::Key_Home);
    QCOMPARE(slider1(dialog)->value(), 0);
    QCOMPARE(field1(dialog)->text(), QStringLiteral("16"));
    QCOMPARE(field2(dialog)->text(), QStringLiteral("16"));
    QCOMPARE(dialog.parameters().lowerEdge, 16);
    QCOMPARE(dialog.parameters().upperEdge, 16);
}

void TestFilterDialog::bandPassSlider2DragsSlider1()
{
    Signal magnitude = rampSpectrum();
    FilterDialog dialog(6, &magnitude, nullptr);
    // Slider 1 goes to 16 - 10 = 6, and the upper edge stays at 15 because the edges have not
    // crossed.
    typeInto(field1(dialog), QStringLiteral("10"));
    QCOMPARE(slider1(dialog)->value(), 6);
    QCOMPARE(field2(dialog)->text(), QStringLiteral("15"));

    // One page is 10 steps, so omega2 falls from 15 to 5, below omega1 = 10. The lower edge is
    // pulled down to 5, which is 16 - 5 = 11 on slider 1.
    QTest::keyClick(slider2(dialog), Qt::Key_PageDown);
    QCOMPARE(slider2(dialog)->value(), 5);
    QCOMPARE(field2(dialog)->text(), QStringLiteral("5"));
    QCOMPARE(slider1(dialog)->value(), 11);
    QCOMPARE(field1(dialog)->text(), QStringLiteral("5"));
    QCOMPARE(drawnPoints(dialog), Lore::FilterPreview::points(FilterKind::BandPass, half, band(5, 5)));

    // Typing into field 2 below omega1 drags slider 1 the same way.
    typeInto(field2(dialog), QStringLiteral("2"));
    QCOMPARE(field1(dialog)->text(), QStringLiteral("2"));
    QCOMPARE(slider1(dialog)->value(), 14);
    QCOMPARE(dialog.parameters().lowerEdge, 2);
    QCOMPARE(dialog.parameters().upperEdge, 2);
}

void TestFilterDialog::bandPassInvalidLowerEdgeSnapsBack()
{
    Signal magnitude = rampSpectrum();
    FilterDialog dialog(6, &magnitude, nullptr);
    typeInto(field1(dialog), QStringLiteral("x"));
    QCOMPARE(field1(dialog)->text(), QStringLiteral("1"));
    // "1" is accepted first and moves the upper edge to 1. Then "17" exceeds 16 and snaps back to
    // that 1, not to the opening 15. The lower edge is also 1, so nothing is dragged.
    typeInto(field2(dialog), QStringLiteral("17"));
    QCOMPARE(field2(dialog)->text(), QStringLiteral("1"));
    QCOMPARE(slider2(dialog)->value(), 1);
    typeInto(field2(dialog), QStringLiteral("-"));
    QCOMPARE(field2(dialog)->text(), QStringLiteral("1"));
}

// Per kind: the parameters OK applies right after opening, and after the
// user typed 3 into field 1 and raised the order by one.
void TestFilterDialog::okAppliesFilter_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<FilterParameters>("initial");
    QTest::addColumn<FilterParameters>("changed");

    QTest::newRow("ideal low-pass") << 0 << cutOff(1) << cutOff(3);
    QTest::newRow("ideal high-pass") << 1 << cutOff(15) << cutOff(3);
    QTest::newRow("Gaussian low-pass") << 2 << cutOff(1) << cutOff(3);
    QTest::newRow("Gaussian high-pass") << 3 << cutOff(15) << cutOff(3);
    // Only the Butterworth rows expect a higher order. For the other kinds the key goes to the
    // hidden spin box and must leave the reported order at 0.
    QTest::newRow("Butterworth low-pass") << 4 << cutOff(1, 2) << cutOff(3, 3);
    QTest::newRow("Butterworth high-pass") << 5 << cutOff(15, 2) << cutOff(3, 3);
    // Field 1 is the lower edge here, so the upper edge keeps its 15.
    QTest::newRow("band-pass") << 6 << band(1, 15) << band(3, 15);
}

void TestFilterDialog::okAppliesFilter()
{
    QFETCH(int, kind);
    QFETCH(FilterParameters, initial);

    Signal magnitude = rampSpectrum();
    // Computed before the dialog runs, because OK overwrites magnitude.
    const Signal expected = filtered(magnitude, static_cast<FilterKind>(kind), initial);
    FilterDialog dialog(kind, &magnitude, nullptr);

    const int result = runModal(dialog, [](FilterDialog &shown) { clickButton(shown, "okButton"); });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(sampleValues(magnitude), sampleValues(expected));
    // The stored maximum has to be renewed along with the samples, or it would still describe the
    // unfiltered spectrum.
    QCOMPARE(magnitude.maxValue, expected.maxValue);
    // Makes sure the filter had an effect. Otherwise a dialog that applies nothing could pass
    // where the expected result equals the input.
    QVERIFY(sampleValues(magnitude) != sampleValues(rampSpectrum()));
}

void TestFilterDialog::okAppliesChangedParameters_data()
{
    okAppliesFilter_data();
}

void TestFilterDialog::okAppliesChangedParameters()
{
    QFETCH(int, kind);
    QFETCH(FilterParameters, changed);

    Signal magnitude = rampSpectrum();
    const Signal expected = filtered(magnitude, static_cast<FilterKind>(kind), changed);
    FilterDialog dialog(kind, &magnitude, nullptr);

    const int result = runModal(dialog, [](FilterDialog &shown) {
        typeInto(field1(shown), QStringLiteral("3"));
        // Sent for all kinds so one action serves every row; it changes the outcome only where
        // there is an order.
        QTest::keyClick(orderBox(shown), Qt::Key_Up);
        // Return in the field must act as OK. The modal loop ends here, so no click on the button
        // follows.
        QTest::keyClick(field1(shown), Qt::Key_Return);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(sampleValues(magnitude), sampleValues(expected));
}

void TestFilterDialog::dialogWithoutSpectrumOnlyChooses_data()
{
    okAppliesFilter_data();
}

// Given only the sample count, the dialog offers the same range and reports
// on OK what the user chose, as the sliders, the fields and the preview show it.
void TestFilterDialog::dialogWithoutSpectrumOnlyChooses()
{
    QFETCH(int, kind);
    QFETCH(FilterParameters, initial);
    QFETCH(FilterParameters, changed);

    // This constructor takes the sample count, not half: 32 gives the range 0 to 16.
    FilterDialog dialog(kind, spectrumLength, nullptr);
    QCOMPARE(dialog.half(), half);
    // The parameters can be read before the dialog has run.
    QCOMPARE(fieldsOf(dialog.parameters()), fieldsOf(initial));
    const int result = runModal(dialog, [](FilterDialog &shown) {
        typeInto(field1(shown), QStringLiteral("3"));
        QTest::keyClick(orderBox(shown), Qt::Key_Up);
        QTest::keyClick(field1(shown), Qt::Key_Return);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // They also remain readable after it has closed, which is how a caller without a spectrum gets
    // the choice.
    QCOMPARE(fieldsOf(dialog.parameters()), fieldsOf(changed));
    // Field 1 shows the lower edge for the band-pass and the cut-off for the other kinds.
    QCOMPARE(field1(dialog)->text().toInt(), kind == 6 ? changed.lowerEdge : changed.cutOff);
}

void TestFilterDialog::rejectLeavesMagnitude_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");

    // Cancel is tried with every kind; one kind each is enough for the Escape key and for closing
    // the window.
    for (int kind = 0; kind < Lore::filterKindCount; ++kind)
        QTest::addRow("%s, Cancel", kindNames[kind]) << kind << "cancel";
    QTest::newRow("band-pass, Escape") << 6 << "escape";
    QTest::newRow("Gaussian low-pass, closed") << 2 << "close";
}

void TestFilterDialog::rejectLeavesMagnitude()
{
    QFETCH(int, kind);
    QFETCH(QString, how);

    Signal magnitude = rampSpectrum();
    FilterDialog dialog(kind, &magnitude, nullptr);
    const int result = runModal(dialog, [how](FilterDialog &shown) {
        // A changed value redraws the preview before the dialog is dismissed, so a dialog that
        // filtered the spectrum while the user types would be caught.
        typeInto(field1(shown), QStringLiteral("4"));
        if (how == QLatin1String("cancel"))
            clickButton(shown, "cancelButton");
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&shown, Qt::Key_Escape);
        else
            shown.close();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(sampleValues(magnitude), sampleValues(rampSpectrum()));
    // Neither the values nor their positions may have changed.
    QCOMPARE(magnitude.keys, rampSpectrum().keys);
}

void TestFilterDialog::singleCoefficientSpectrum_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("filteredValue");

    // half = 0: every parameter is 0, so OK applies g(0) of that kind.
    QTest::newRow("ideal low-pass") << 0 << 1.0;
    // The ideal kinds and the band-pass include their edge, so 0 compared with 0 passes. In the
    // Gaussian and Butterworth formulas both frequencies are 0 and the quotient is undefined;
    // those rows pin the gain used instead.
    QTest::newRow("ideal high-pass") << 1 << 1.0;
    QTest::newRow("Gaussian low-pass") << 2 << 0.0;
    QTest::newRow("Gaussian high-pass") << 3 << 1.0;
    QTest::newRow("Butterworth low-pass") << 4 << 0.0;
    QTest::newRow("Butterworth high-pass") << 5 << 0.0;
    QTest::newRow("band-pass") << 6 << 1.0;
}

// With one coefficient the sliders cannot leave 0; the fields and the preview
// still show the parameters OK applies.
void TestFilterDialog::singleCoefficientSpectrum()
{
    QFETCH(int, kind);
    QFETCH(double, filteredValue);

    // One sample of value 2 at position 0. The value is not 1, so the result shows the gain as a
    // factor: 2 becomes 2 or 0.
    Signal magnitude({0.0}, {2.0});
    FilterDialog dialog(kind, &magnitude, nullptr);
    QCOMPARE(dialog.half(), 0);
    QCOMPARE(slider1(dialog)->value(), 0);
    QCOMPARE(field1(dialog)->text(), QStringLiteral("0"));
    if (kind == 6)
        QCOMPARE(field2(dialog)->text(), QStringLiteral("0"));
    const QVector<QPointF> preview = drawnPoints(dialog);
    // Looks only for the point at frequency 0, since further points do not matter here.
    QVERIFY(preview.contains(QPointF(0, filteredValue)));

    const int result = runModal(dialog, [](FilterDialog &shown) { clickButton(shown, "okButton"); });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(sampleValues(magnitude), QVector<double>{2.0 * filteredValue});
}

void TestFilterDialog::emptySpectrum()
{
    // With nothing to filter, OK still has to accept and leave both extremes at 0.
    Signal magnitude({}, {});
    FilterDialog dialog(6, &magnitude, nullptr);
    const int result = runModal(dialog, [](FilterDialog &shown) { clickButton(shown, "okButton"); });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(magnitude.samples.isEmpty());
    QCOMPARE(magnitude.minValue, 0.0);
    QCOMPARE(magnitude.maxValue, 0.0);
}

void TestFilterDialog::localizedTexts()
{
    const auto node = filterWindow(
        QStringLiteral("<title>Filter einstellen</title>") + uiElement("okButton", "Anwenden")
        + uiElement("cancelButton", "Abbrechen") + useCase("IdealLowPass", "Idealer Tiefpass")
        + useCase("BandPass", "Bandpass"));
    QVERIFY(node);

    Signal magnitude = rampSpectrum();
    // Both dialogs below read the same node, which outlives them. They differ only in kind, so the
    // second one shows that the filter name is looked up by kind.
    FilterDialog lowPass(0, &magnitude, node.get());
    QCOMPARE(lowPass.windowTitle(), QStringLiteral("Filter einstellen"));
    QCOMPARE(part<QLabel>(lowPass, "titleLabel")->text(), QStringLiteral("Idealer Tiefpass"));
    QCOMPARE(part<QPushButton>(lowPass, "okButton")->text(), QStringLiteral("Anwenden"));
    QCOMPARE(part<QPushButton>(lowPass, "cancelButton")->text(), QStringLiteral("Abbrechen"));
    // Formulas are never translated.
    QCOMPARE(part<QLabel>(lowPass, "formulaLabel")->text(),
             QStringLiteral(u"G(ω) = { 1 if ω ≤ ω₀; else 0 }"));

    FilterDialog bandPass(6, &magnitude, node.get());
    QCOMPARE(part<QLabel>(bandPass, "titleLabel")->text(), QStringLiteral("Bandpass"));
}

void TestFilterDialog::localizationFallbacks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("titleLabel");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("cancelText");

    // The UseCase of another kind must not be used: the name falls back to English, while the
    // title and the OK text are still taken from the window.
    QTest::newRow("band-pass without its UseCase")
        << 6
        << QStringLiteral("<title>T</title>") + useCase("IdealLowPass", "Tiefpass")
               + uiElement("okButton", "Ja")
        << "T" << "Ideal band-pass filter" << "Ja" << "Cancel";
    QTest::newRow("UseCase with an empty filter name")
        << 3 << QStringLiteral("<title>T</title>") + useCase("GaussianHighPass", "")
        << "T" << "Gaussian high-pass filter" << "OK" << "Cancel";
    // With no title element at all, the first text in the window becomes its title, here the one
    // of the OK button.
    QTest::newRow("no title: first text names the window")
        << 4 << uiElement("okButton", "Jawohl") + uiElement("cancelButton", "Nein")
        << "Jawohl" << "Butterworth low-pass filter" << "Jawohl" << "Nein";
    QTest::newRow("neither title nor text")
        << 5 << QString() << "Setup filter properties..." << "Butterworth high-pass filter"
        << "OK" << "Cancel";
    // An empty title differs from a missing one in that no later text steps in: "Hochpass" stands
    // further down, yet the window gets the built-in title.
    QTest::newRow("empty texts take their fallbacks")
        << 1
        << QStringLiteral("<title></title>") + uiElement("okButton", "")
               + uiElement("cancelButton", "") + useCase("IdealHighPass", "Hochpass")
        << "Setup filter properties..." << "Hochpass" << "OK" << "Cancel";
}

void TestFilterDialog::localizationFallbacks()
{
    QFETCH(int, kind);
    QFETCH(QString, body);
    QFETCH(QString, windowTitle);
    QFETCH(QString, titleLabel);
    QFETCH(QString, okText);
    QFETCH(QString, cancelText);

    const auto node = filterWindow(body);
    QVERIFY(node);
    Signal magnitude = rampSpectrum();
    FilterDialog dialog(kind, &magnitude, node.get());
    QCOMPARE(dialog.windowTitle(), windowTitle);
    QCOMPARE(part<QLabel>(dialog, "titleLabel")->text(), titleLabel);
    QCOMPARE(part<QPushButton>(dialog, "okButton")->text(), okText);
    QCOMPARE(part<QPushButton>(dialog, "cancelButton")->text(), cancelText);
}

namespace {

// The dialog of `kind` for `sampleCount` coefficients with the texts of the
// shipped language `language` ("" for the built-in English ones).
std::unique_ptr<FilterDialog> dialogIn(const QString &language, int kind, int sampleCount)
{
    // Static, so the language files are loaded on the first call and reused by later rows.
    static Lore::Localization languages;
    if (!languages.isLoaded() && !languages.loadFolder(QStringLiteral(LORE_TRANSLATION_DIR)))
        qFatal("no language files in %s", LORE_TRANSLATION_DIR);
    std::unique_ptr<LocalizationNode> window;
    // When the language is empty or cannot be selected, window stays null and the dialog takes its
    // built-in texts.
    if (!language.isEmpty() && languages.selectLanguage(language))
        window = languages.currentLanguage()->findWindow(QStringLiteral("FilterDialog"));
    // The node is destroyed when this function returns while the dialog lives on, so the dialog
    // has to take its texts during construction.
    return std::make_unique<FilterDialog>(kind, sampleCount, window.get());
}

void addLengthRows()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("sampleCount");

    // The row name is built from the three values, so a failure tells the language, the kind and
    // the length.
    const auto addRow = [](const char *language, int kind, int sampleCount) {
        QTest::addRow("%s %s N=%d", *language ? language : "English",
                      kind == 0 ? "low-pass" : "band-pass", sampleCount)
            << QString::fromUtf8(language) << kind << sampleCount;
    };
    for (const char *language : {"", "Deutsch"}) {
        // The halves run from 0 through 1, 2, 8, 16, 32, 2048 and 50000 to 5000000, so the labels
        // have from one to seven digits. 33 has the same half as 32 would have, 16.
        for (const int sampleCount : {1, 2, 5, 16, 33, 64, 4096, 100000, 10000000}) {
            // One kind with a single slider row and one with two.
            for (const int kind : {0, 6})
                addRow(language, kind, sampleCount);
        }
    }
    for (const int sampleCount : {16, 100000})
        addRow("Čeština", 6, sampleCount);
}

QString describe(const QString &text, const QRect &box)
{
    return QStringLiteral("\"%1\" at (%2, %3) %4×%5")
        .arg(text)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

bool isRoundStep(double step)
{
    // Splits the step into a power of ten and a leading factor: 20 is 2 * 10 and counts as round,
    // while 25 gives 2.5 and 30 gives 3, which do not. The step must be positive for the
    // logarithm; the caller tests for at least 1 first.
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double mantissa = step / power;
    // The division may miss a whole number by a tiny amount, hence the tolerance.
    return std::abs(mantissa - std::round(mantissa)) < 1e-9
           && (std::round(mantissa) == 1 || std::round(mantissa) == 2
               || std::round(mantissa) == 5);
}

// Columns of `image` that hold a dark pixel: the first and the last, or -1.
QPair<int, int> darkColumns(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // Below the middle of the 0 to 255 grey scale counts as dark, so the light, smoothed
            // edges of a glyph are left out.
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                // One dark pixel is enough for a column. Moving on to the next column keeps last
                // at the rightmost one found.
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

void TestFilterDialog::previewLabelsKeepApartAtAnyLength_data()
{
    addLengthRows();
}

// Frequencies at a round step, their labels apart from one another, from the
// gain axis' labels and from the captions, and within the plot.
void TestFilterDialog::previewLabelsKeepApartAtAnyLength()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(int, sampleCount);

    const std::unique_ptr<FilterDialog> dialog = dialogIn(language, kind, sampleCount);
    auto *plot = part<QCustomPlot>(*dialog, "previewPlot");
    // The dialog is never shown, so the plot is drawn explicitly to bring ticks and labels up to
    // date with its size.
    plot->replot();

    const QVector<double> ticks = plot->xAxis->tickVector();
    const QVector<QString> labels = plot->xAxis->tickVectorLabels();
    QVERIFY(!ticks.isEmpty());
    // From half = 2 on, one label would not reveal the scale, so two are required. For shorter
    // spectra a single tick is enough.
    if (sampleCount / 2 >= 2)
        QVERIFY2(ticks.size() >= 2, qPrintable(labels.constFirst()));
    if (ticks.size() >= 2) {
        const double step = ticks[1] - ticks[0];
        QVERIFY2(step >= 1.0 && isRoundStep(step), qPrintable(QString::number(step)));
    }

    const QVector<QRect> boxes = TickLabelBoxes::ofAxis(plot->xAxis);
    QVector<QRectF> gainLabels;
    // Converted to QRectF because boxTouches takes a list of those.
    for (const QRect &box : TickLabelBoxes::ofAxis(plot->yAxis))
        gainLabels.append(box);
    // Box i belongs to label i. Starting the inner loop at i + 1 tests each pair once and never a
    // box against itself.
    for (int i = 0; i < boxes.size(); ++i) {
        const QString shown = describe(labels[i], boxes[i]);
        QVERIFY2(plot->rect().contains(boxes[i]), qPrintable(shown + " is cut"));
        QVERIFY2(!Lore::boxTouches(boxes[i], gainLabels),
                 qPrintable(shown + " touches a gain label"));
        for (int j = i + 1; j < boxes.size(); ++j) {
            QVERIFY2(!Lore::boxTouches(boxes[i], {boxes[j]}),
                     qPrintable(shown + " touches " + describe(labels[j], boxes[j])));
        }
    }
    // Returns a list of the collisions found, so a failure names them.
    const QStringList touching = TickLabelBoxes::captionsOnTickLabels(plot);
    QVERIFY2(touching.isEmpty(), qPrintable(touching.join(QStringLiteral("; "))));
}

void TestFilterDialog::maximumLabelsAreShownWhole_data()
{
    addLengthRows();
}

// Half as a number right of each slider, whole, inside the dialog and clear
// of its slider, as the dialog shows it.
void TestFilterDialog::maximumLabelsAreShownWhole()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(int, sampleCount);

    const std::unique_ptr<FilterDialog> dialog = dialogIn(language, kind, sampleCount);
    QVector<QPair<QSlider *, QLabel *>> rows{
        {slider1(*dialog), part<QLabel>(*dialog, "maximumLabel1")}};
    // For the low-pass, row 2 is hidden and its label is of no interest.
    if (kind == 6)
        rows.append({slider2(*dialog), part<QLabel>(*dialog, "maximumLabel2")});
    for (const auto &[slider, label] : rows) {
        // The number is written out in full, without rounding or grouping: 10000000 samples give
        // "5000000".
        QCOMPARE(label->text(), QString::number(sampleCount / 2));
        const QString shown = describe(label->text(), label->geometry());
        QVERIFY2(dialog->rect().contains(label->geometry()), qPrintable(shown));
        QVERIFY2(!slider->geometry().intersects(label->geometry()), qPrintable(shown));
        // A long number may take room from the slider, which is 200 wide in the basic layout, but
        // must leave at least half of it.
        QVERIFY2(slider->width() >= 100, qPrintable(QString::number(slider->width())));
        const QFontMetrics metrics(label->font());
        // Compares the room inside the label with the width the text needs in the label's own
        // font.
        QVERIFY2(label->contentsRect().width() >= metrics.horizontalAdvance(label->text()),
                 qPrintable(shown));

        // The whole number shows: its glyphs end before the label's edge and
        // span about as many columns as they need (their edges are light).
        const QImage image = label->grab().toImage();
        // The label is painted into an image even though the dialog is not shown, so this checks
        // what is really drawn and not only the computed sizes.
        const QPair<int, int> columns = darkColumns(image);
        const int inkWidth = metrics.tightBoundingRect(label->text()).width();
        // A dark pixel in the last column would mean the number runs into the edge. The 4 allows
        // for light glyph edges: ink 30 wide needs the last dark column at least 26 after the
        // first.
        QVERIFY2(columns.first >= 0 && columns.second < image.width() - 1
                     && columns.second - columns.first + 4 >= inkWidth,
                 qPrintable(shown + QStringLiteral(": dark columns %1 ... %2, ink %3")
                                        .arg(columns.first)
                                        .arg(columns.second)
                                        .arg(inkWidth)));
    }
}

QTEST_MAIN(TestFilterDialog)

#include "tst_filterdialog.moc"
