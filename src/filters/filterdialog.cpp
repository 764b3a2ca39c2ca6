/*
 * Lets the user set the parameters of one frequency filter, previews its gain curve and, on OK,
 * applies it to a magnitude spectrum if one was given. The sliders and the order box hold the
 * truth: parameters() reads them alone, and the value fields only feed the sliders and mirror
 * them. A slider change runs its handler, which rewrites the field and redraws the preview.
 * Everything is measured in whole frequency indices from 0 to m_half, half the sample count. The
 * kind is fixed at construction and decides which rows are shown and how slider 1 is read.
 */
#include "filterdialog.h"

#include "fallbacktext.h"
#include "filterpreview.h"
#include "localizationnode.h"
#include "proportionalplacement.h"
#include "roundstepaxisticker.h"
#include "sampledsignal.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <qcustomplot.h>

#include <algorithm>
#include <initializer_list>

namespace Lore {

namespace {

// The widget positions in createWidgets() and the room computed in setMaximumText() assume this
// size.
constexpr int dialogWidth = 650;  // px
constexpr int dialogHeight = 250; // px
constexpr int titlePointSize = 14;
constexpr int initialOrder = 2;
constexpr double smallestPreviewTickStep = 1.0; // frequency indices are whole numbers
constexpr double previewLowestGain = -0.1;   // leaves room below a zero gain
constexpr double previewHighestGain = 1.2;   // leaves room above a unit gain
const QColor previewTint(0, 0, 255, 20);     // light blue under the curve
constexpr int maximumLabelWidth = 20; // px, wide enough for short numbers
constexpr int dialogMargin = 5;       // px, between a widened label and the dialog's edge
constexpr int sliderLabelGap = 5;     // px, between a slider and its maximum label
constexpr int maximumLabelPadding = 2; // px, for glyphs that reach past their advance

const QString defaultWindowTitle = QStringLiteral("Setup filter properties...");

// The strings that differ between filter kinds. useCaseName is the key under which a language
// window keeps the translated title; the formula is not translated.
struct KindTexts
{
    const char *useCaseName;
    QString title;  // built-in, and the fallback of a language without one
    QString formula;
};

// Per kind, in FilterKind order.
const KindTexts &textsOf(FilterKind kind)
{
    // Indexed by the kind's number, so a new kind needs its row at the same position; a row left
    // out at the end would compile and give empty texts. The table is built on the first call and
    // lives on, which keeps the returned reference valid.
    static const KindTexts texts[filterKindCount] = {
        {"IdealLowPass", QStringLiteral("Ideal low-pass filter"),
         QStringLiteral(u"G(ω) = { 1 if ω ≤ ω₀; else 0 }")},
        {"IdealHighPass", QStringLiteral("Ideal high-pass filter"),
         QStringLiteral(u"G(ω) = { 1 if ω ≥ ω₀; else 0 }")},
        {"GaussianLowPass", QStringLiteral("Gaussian low-pass filter"),
         QStringLiteral(u"G(ω) = exp(-ω²/2ω₀²)")},
        {"GaussianHighPass", QStringLiteral("Gaussian high-pass filter"),
         QStringLiteral(u"G(ω) = 1 - exp(-ω²/2ω₀²)")},
        {"ButterworthLowPass", QStringLiteral("Butterworth low-pass filter"),
         QStringLiteral(u"G(ω) = 1 / (1 + (ω/ω₀)²ⁿ)")},
        {"ButterworthHighPass", QStringLiteral("Butterworth high-pass filter"),
         QStringLiteral(u"G(ω) =  1 / (1 + (ω₀/ω)²ⁿ)")},
        {"BandPass", QStringLiteral("Ideal band-pass filter"),
         QStringLiteral(u"G(ω) = { 1 if ω₁ ≤ ω ≤ ω₂; else 0 }")},
    };
    return texts[static_cast<int>(kind)];
}

FilterKind kindFromNumber(int number)
{
    // The kind arrives as a plain number, and one outside the enum would index past the table of
    // texts. Such a number becomes the ideal low-pass.
    return isFilterKind(number) ? static_cast<FilterKind>(number) : FilterKind::IdealLowPass;
}

bool isButterworth(FilterKind kind)
{
    // These are the kinds with an order n, which decides whether row 2 shows the spin box and
    // whether parameters() reads it.
    return kind == FilterKind::ButterworthLowPass || kind == FilterKind::ButterworthHighPass;
}

void setWidgetsVisible(std::initializer_list<QWidget *> widgets, bool visible)
{
    for (QWidget *widget : widgets)
        widget->setVisible(visible);
}

QLabel *createLabel(QWidget *parent, const QString &objectName, const QRect &geometry,
                    const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    return label;
}

QSlider *createSlider(QWidget *parent, const QString &objectName, const QRect &geometry, int half)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(objectName);
    slider->setGeometry(geometry);
    // One slider step is one frequency index, both ends included.
    slider->setRange(0, half);
    return slider;
}

QLineEdit *createField(QWidget *parent, const QString &objectName, const QRect &geometry)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setGeometry(geometry);
    return field;
}

// A whole number 0 ... half typed into a value field, or -1.
int parsedFrequency(const QString &text, int half)
{
    // With half 100, "12" gives 12, while an empty text, "1.5", "-3" and "101" all give -1. Since
    // 0 is a valid frequency, failure needs a negative value.
    bool parsed = false;
    const int value = text.toInt(&parsed, 10);
    return parsed && value >= 0 && value <= half ? value : -1;
}

} // namespace

// Filters the caller's signal in place, so it must outlive the dialog. 1000 samples give a half of
// 500; a null signal gives 0 and leaves OK with nothing to change.
FilterDialog::FilterDialog(int kind, Signal *magnitude, const LocalizationNode *localization,
                           QWidget *parent)
    : FilterDialog(kind, magnitude, magnitude ? magnitude->samples.size() / 2 : 0, localization,
                   parent)
{
}

// Works without a signal: OK only accepts, and the caller reads the choice through kind(), half()
// and parameters(). A negative count is treated as 0, so the slider ranges stay valid.
FilterDialog::FilterDialog(int kind, int sampleCount, const LocalizationNode *localization,
                           QWidget *parent)
    : FilterDialog(kind, nullptr, std::max(sampleCount, 0) / 2, localization, parent)
{
}

// Both public constructors end here. m_half must be set before createWidgets(), which uses it for
// the slider ranges and the preview's axis. setUpControls() comes before keepInProportion()
// because it still moves widgets in unscaled pixels. The texts come last, with an unknown kind
// number mapped as it was for m_kind.
FilterDialog::FilterDialog(int kind, Signal *magnitude, int half,
                           const LocalizationNode *localization, QWidget *parent)
    : QDialog(parent)
    , m_kind(kindFromNumber(kind))
    , m_magnitude(magnitude)
    , m_half(half)
{
    resize(dialogWidth, dialogHeight);
    setModal(true);
    createWidgets();
    setUpControls();
    keepInProportion();
    if (localization)
        applyLocalization(localization, kind);
    else
        applyDefaultTexts(kind);
}

FilterKind FilterDialog::kind() const
{
    return m_kind;
}

// The highest frequency index on offer, rounded down for an odd count: 7 samples give 3.
int FilterDialog::half() const
{
    return m_half;
}

// Only the fields that the kind uses are filled in; the rest keep the defaults of
// FilterParameters. The preview and OK both read from here, so what is drawn is what gets applied.
FilterParameters FilterDialog::parameters() const
{
    FilterParameters parameters;
    if (m_kind == FilterKind::BandPass) {
        parameters.lowerEdge = lowerEdgeFromSlider1();
        parameters.upperEdge = slider2->value();
        return parameters;
    }
    parameters.cutOff = cutOffFromSlider1();
    if (isButterworth(m_kind))
        parameters.order = orderSpinBox->value();
    return parameters;
}

void FilterDialog::createWidgets()
{
    titleLabel = createLabel(this, QStringLiteral("titleLabel"), QRect(0, 5, 650, 25));
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = titleLabel->font();
    titleFont.setPointSize(titlePointSize);
    titleLabel->setFont(titleFont);

    formulaLabel = createLabel(this, QStringLiteral("formulaLabel"), QRect(10, 35, 300, 25));
    formulaLabel->setAlignment(Qt::AlignCenter);

    createPreview();

    parameterLabel1 = createLabel(this, QStringLiteral("parameterLabel1"), QRect(320, 70, 25, 30));
    valueField1 = createField(this, QStringLiteral("valueField1"), QRect(345, 70, 45, 30));
    minimumLabel1 = createLabel(this, QStringLiteral("minimumLabel1"), QRect(400, 70, 10, 30),
                                QStringLiteral("0"));
    slider1 = createSlider(this, QStringLiteral("slider1"), QRect(410, 70, 200, 30), m_half);
    maximumLabel1 = createLabel(this, QStringLiteral("maximumLabel1"), QRect(615, 70, 20, 30));

    parameterLabel2 = createLabel(this, QStringLiteral("parameterLabel2"), QRect(320, 110, 25, 30));
    valueField2 = createField(this, QStringLiteral("valueField2"), QRect(345, 110, 45, 30));
    // Lies exactly over valueField2. The two are never shown together: Butterworth kinds show the
    // spin box and the band-pass shows the field.
    orderSpinBox = new QSpinBox(this);
    orderSpinBox->setObjectName(QStringLiteral("orderSpinBox"));
    orderSpinBox->setGeometry(345, 110, 45, 30);
    orderSpinBox->setRange(0, 99);
    minimumLabel2 = createLabel(this, QStringLiteral("minimumLabel2"), QRect(400, 110, 10, 30),
                                QStringLiteral("0"));
    slider2 = createSlider(this, QStringLiteral("slider2"), QRect(410, 110, 200, 30), m_half);
    maximumLabel2 = createLabel(this, QStringLiteral("maximumLabel2"), QRect(615, 110, 20, 30));

    // Rows 1 and 2 appear only as far as the kind uses them.
    setWidgetsVisible({parameterLabel1, valueField1, minimumLabel1, slider1, maximumLabel1,
                       parameterLabel2, valueField2, orderSpinBox, minimumLabel2, slider2,
                       maximumLabel2},
                      false);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(540, 210, 100, 30);
    // Enter presses OK, also while a value field has the focus. The fields have by then passed
    // each edit on to the sliders, so no typed value is left behind.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &FilterDialog::onOkClicked);

    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(430, 210, 100, 30);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void FilterDialog::createPreview()
{
    previewPlot = new QCustomPlot(this);
    previewPlot->setObjectName(QStringLiteral("previewPlot"));
    previewPlot->setGeometry(10, 70, 290, 170);
    previewPlot->setCursor(Qt::CrossCursor);

    // The plot's one curve, which redrawPreview() fetches again as graph 0. The brush fills the
    // area between it and the zero line.
    QCPGraph *graph = previewPlot->addGraph();
    graph->setBrush(QBrush(previewTint));

    // Made before the ticker below, which is told to keep its labels clear of it. Being a child of
    // the plot, it is positioned in the plot's coordinates.
    frequencyAxisLabel = createLabel(previewPlot, QStringLiteral("frequencyAxisLabel"),
                                     QRect(275, 143, 20, 20), QStringLiteral(u"ω"));
    gainAxisLabel = createLabel(previewPlot, QStringLiteral("gainAxisLabel"), QRect(4, 0, 34, 20),
                                QStringLiteral(u"G(ω)"));

    // Frequencies at round steps that leave the labels apart at any length,
    // clear of the axis's caption.
    RoundStepAxisTicker::install(previewPlot->xAxis, smallestPreviewTickStep)
        ->keepClearOf(frequencyAxisLabel);
    // The extra 1 leaves room to the right of the last index and keeps the range from being empty
    // when m_half is 0.
    previewPlot->xAxis->setRange(0.0, m_half + 1.0);
    previewPlot->yAxis->setRange(previewLowestGain, previewHighestGain);
    previewPlot->yAxis->setNumberFormat(QStringLiteral("f"));
    previewPlot->yAxis->setNumberPrecision(2);
    // Lays the plot out at its size, which the frequency ticks are fitted to.
    // The plot takes its size from resize events, which a dialog not yet
    // shown has not had.
    previewPlot->setViewport(previewPlot->rect());
    previewPlot->replot();
}

// The preview's captions are laid over it by hand, and its tick labels have
// fonts of their own: both follow the dialog's size with the rest.
void FilterDialog::keepInProportion()
{
    ProportionalPlacement *placement = ProportionalPlacement::keepInProportion(this);
    placement->placeChildren(previewPlot);
    // Each scaling starts from this font as it was at the base size, not from the current one.
    // Going to scale 1.5 and then to 2 therefore ends at twice the size, not three times.
    const QFont tickLabelFont = previewPlot->xAxis->tickLabelFont();
    connect(placement, &ProportionalPlacement::scaleChanged, this,
            [this, tickLabelFont](double scale) {
                QFont font = tickLabelFont;
                font.setPointSizeF(tickLabelFont.pointSizeF() * scale);
                previewPlot->xAxis->setTickLabelFont(font);
                previewPlot->yAxis->setTickLabelFont(font);
                previewPlot->replot();
            });
}

// Picks the rows and the direction of slider 1 for the kind. The directions given here must agree
// with slider1Inverted(), which the conversions between slider value and frequency rely on.
void FilterDialog::setUpControls()
{
    switch (m_kind) {
    case FilterKind::IdealLowPass:
    case FilterKind::GaussianLowPass:
        setUpSingleCutOff(false, QStringLiteral("1"));
        break;
    case FilterKind::IdealHighPass:
        setUpSingleCutOff(true, QStringLiteral("1"));
        break;
    case FilterKind::GaussianHighPass:
        setUpSingleCutOff(true, QString::number(m_half - 1));
        break;
    case FilterKind::ButterworthLowPass:
        setUpSingleCutOff(false, QString::number(m_half - 1));
        break;
    case FilterKind::ButterworthHighPass:
        setUpSingleCutOff(true, QString::number(m_half - 1));
        break;
    case FilterKind::BandPass:
        setUpBandPass();
        break;
    }
}

// Row 1 holds omega0; Butterworth filters add the order in row 2.
void FilterDialog::setUpSingleCutOff(bool invertedSlider, const QString &fieldText)
{
    // The signals are connected before the first values are set, so that setting them fills the
    // fields and draws the preview.
    connect(slider1, &QSlider::valueChanged, this, &FilterDialog::onSlider1Changed);
    // textEdited reports typing only, not setText(). The slider handlers can therefore write to
    // the field without starting another round.
    connect(valueField1, &QLineEdit::textEdited, this, &FilterDialog::onField1Edited);
    if (isButterworth(m_kind))
        connect(orderSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &FilterDialog::redrawPreview);

    formulaLabel->setText(textsOf(m_kind).formula);
    parameterLabel1->setText(QStringLiteral(u"ω₀: "));
    valueField1->setText(fieldText);
    // An inverted slider has its value 0 at the right end. As the frequency is then m_half minus
    // the value, the left end still means 0 and the right end m_half, matching the labels beside
    // the track.
    slider1->setInvertedAppearance(invertedSlider);
    showRow1();
    if (isButterworth(m_kind)) {
        parameterLabel2->setText(QStringLiteral("n: "));
        parameterLabel2->show();
        orderSpinBox->show();
    }

    // The slider decides the starting cut-off and overwrites the field's text. With m_half 500,
    // value 1 means cut-off 1 on a low-pass but 499 on a high-pass, so either filter starts out
    // removing nearly everything.
    setInitialSliderValue(slider1, 1);
    // This changes the box from 0 and so draws the preview again, now with the right order.
    if (isButterworth(m_kind))
        orderSpinBox->setValue(initialOrder);
}

void FilterDialog::setUpBandPass()
{
    connect(slider1, &QSlider::valueChanged, this, &FilterDialog::onSlider1Changed);
    connect(slider2, &QSlider::valueChanged, this, &FilterDialog::onSlider2Changed);
    connect(valueField1, &QLineEdit::textEdited, this, &FilterDialog::onField1Edited);
    connect(valueField2, &QLineEdit::textEdited, this, &FilterDialog::onField2Edited);

    formulaLabel->setText(textsOf(m_kind).formula);
    parameterLabel1->setText(QStringLiteral(u"ω₁: "));
    valueField1->setText(QStringLiteral("1"));
    // Slider 1 holds the lower edge counted down from m_half, while slider 2 holds the upper edge
    // as it is.
    slider1->setInvertedAppearance(true);
    showRow1();
    parameterLabel2->setText(QStringLiteral(u"ω₂: "));
    valueField2->setText(QString::number(m_half - 1));
    setMaximumText(slider2, maximumLabel2);
    setWidgetsVisible({parameterLabel2, valueField2, minimumLabel2, slider2, maximumLabel2}, true);

    // Starts with nearly the whole range passing. With m_half 500, slider 1 at 499 means a lower
    // edge of 1; its handler lifts the upper edge from 0 to 1 to keep the edges in order, and the
    // next line takes it to 499.
    setInitialSliderValue(slider1, m_half - 1);
    setInitialSliderValue(slider2, m_half - 1);
}

void FilterDialog::showRow1()
{
    setMaximumText(slider1, maximumLabel1);
    setWidgetsVisible({parameterLabel1, valueField1, minimumLabel1, slider1, maximumLabel1}, true);
}

// The label right of `slider` shows half whole: it widens into the room left
// of the dialog's edge, and past that the slider gives up room to it.
void FilterDialog::setMaximumText(QSlider *slider, QLabel *label)
{
    // A worked case: a text needing 40 px would span 615 to 654, past the limit of 645, so the
    // label moves to 606 to 645 and the track ends at 600 instead of 609. A text that fits 20 px
    // ends at 634 and changes nothing.
    label->setText(QString::number(m_half));
    const int needed =
        QFontMetrics(label->font()).horizontalAdvance(label->text()) + maximumLabelPadding;
    QRect place = label->geometry();
    place.setWidth(std::max(maximumLabelWidth, needed));
    if (place.right() > width() - dialogMargin)
        place.moveRight(width() - dialogMargin);
    label->setGeometry(place);
    QRect track = slider->geometry();
    // QRect's right() is the last pixel inside, hence the extra 1: with the label at 606 and the
    // track ending at 600, exactly 5 px lie between them.
    track.setRight(std::min(track.right(), place.left() - sliderLabelGap - 1));
    slider->setGeometry(track);
}

// On a tiny spectrum the initial value can be clamped to the slider's current
// one, so no change is reported; the reaction still runs so that the value
// fields and the preview show the parameters OK would apply.
void FilterDialog::setInitialSliderValue(QSlider *slider, int value)
{
    // With m_half 0, for example, the slider can only be 0, so asking for 1 emits nothing and the
    // handler has to be called by hand.
    const int before = slider->value();
    slider->setValue(value);
    if (slider->value() != before)
        return;
    if (slider == slider1)
        onSlider1Changed(slider->value());
    else
        onSlider2Changed(slider->value());
}

bool FilterDialog::slider1Inverted() const
{
    // The kinds whose slider 1 counts down from m_half. A kind listed here must also get an
    // inverted appearance during setup, or the handle would move against the labels.
    return m_kind == FilterKind::IdealHighPass || m_kind == FilterKind::GaussianHighPass
        || m_kind == FilterKind::ButterworthHighPass || m_kind == FilterKind::BandPass;
}

int FilterDialog::cutOffFromSlider1() const
{
    // On a high-pass with m_half 500, slider value 120 means cut-off 380; on a low-pass it means
    // 120.
    return slider1Inverted() ? m_half - slider1->value() : slider1->value();
}

int FilterDialog::lowerEdgeFromSlider1() const
{
    return m_half - slider1->value();
}

// On a band-pass the lower edge pushes the upper one ahead of it, so that lower never exceeds
// upper. With m_half 500 and the upper edge at 200, slider value 250 gives a lower edge of 250 and
// moves slider 2 to 250. That runs onSlider2Changed(), which finds the edges equal and does not
// push back, so the two handlers cannot chase each other.
void FilterDialog::onSlider1Changed(int value)
{
    if (m_kind == FilterKind::BandPass) {
        const int lowerEdge = m_half - value;
        if (slider2->value() < lowerEdge)
            slider2->setValue(lowerEdge);
        valueField1->setText(QString::number(lowerEdge));
    } else {
        valueField1->setText(QString::number(cutOffFromSlider1()));
    }
    redrawPreview();
}

// The mirror case: the upper edge pushes the lower one down. With m_half 500 and a lower edge of
// 250, an upper edge of 100 sets slider 1 to 400, which is a lower edge of 100.
void FilterDialog::onSlider2Changed(int upperEdge)
{
    if (upperEdge < lowerEdgeFromSlider1())
        slider1->setValue(m_half - upperEdge);
    valueField2->setText(QString::number(upperEdge));
    redrawPreview();
}

// Runs on each keystroke. Text that is not a frequency in range, an emptied field included, is
// replaced at once by the slider's current value. A valid one moves the slider, whose handler does
// the rest.
void FilterDialog::onField1Edited(const QString &text)
{
    const int frequency = parsedFrequency(text, m_half);
    if (frequency < 0) {
        valueField1->setText(QString::number(cutOffFromSlider1()));
        return;
    }
    // Undoes the conversion in cutOffFromSlider1() and lowerEdgeFromSlider1(): typing 380 on a
    // high-pass with m_half 500 sets the slider to 120.
    slider1->setValue(slider1Inverted() ? m_half - frequency : frequency);
}

void FilterDialog::onField2Edited(const QString &text)
{
    const int frequency = parsedFrequency(text, m_half);
    if (frequency < 0) {
        valueField2->setText(QString::number(slider2->value()));
        return;
    }
    // An upper edge typed below the lower one is accepted and takes the lower edge down with it,
    // through onSlider2Changed().
    slider2->setValue(frequency);
}

// The filter is applied before accept(), so the caller finds the spectrum already changed when the
// dialog closes. Cancel goes straight to reject() and leaves it untouched.
void FilterDialog::onOkClicked()
{
    const FilterParameters chosen = parameters();
    switch (m_kind) {
    case FilterKind::IdealLowPass:
        applyIdealLowPass(chosen.cutOff);
        break;
    case FilterKind::IdealHighPass:
        applyIdealHighPass(chosen.cutOff);
        break;
    case FilterKind::GaussianLowPass:
        applyGaussianLowPass(chosen.cutOff);
        break;
    case FilterKind::GaussianHighPass:
        applyGaussianHighPass(chosen.cutOff);
        break;
    case FilterKind::ButterworthLowPass:
        applyButterworthLowPass(chosen.cutOff, chosen.order);
        break;
    case FilterKind::ButterworthHighPass:
        applyButterworthHighPass(chosen.cutOff, chosen.order);
        break;
    case FilterKind::BandPass:
        applyBandPass(chosen.lowerEdge, chosen.upperEdge);
        break;
    }
    accept();
}

// The preview shows the gain on 0 ... half with the parameters the controls hold now.
void FilterDialog::redrawPreview()
{
    // Called by the slider handlers and, on Butterworth kinds, by the order box. QCustomPlot takes
    // x and y as separate arrays, so the points are split up first.
    const QVector<QPointF> points = FilterPreview::points(m_kind, m_half, parameters());
    QVector<double> keys;
    QVector<double> values;
    keys.reserve(points.size());
    values.reserve(points.size());
    for (const QPointF &point : points) {
        keys.append(point.x());
        values.append(point.y());
    }
    QCPGraph *graph = previewPlot->graph(0);
    graph->data()->clear();
    // Already in drawing order: equal keys must keep the order of the step edges.
    graph->setData(keys, values, true);
    previewPlot->replot();
}

// The number only selects the title; the dialog's own kind and controls stay as they are.
void FilterDialog::applyDefaultTexts(int kind)
{
    setWindowTitle(defaultWindowTitle);
    titleLabel->setText(textsOf(kindFromNumber(kind)).title);
    okButton->setText(QStringLiteral("OK"));
    cancelButton->setText(QStringLiteral("Cancel"));
}

void FilterDialog::applyLocalization(const LocalizationNode *node, int kind)
{
    if (!node) {
        applyDefaultTexts(kind);
        return;
    }
    setWindowTitle(textOrFallback(node->titleText(), defaultWindowTitle));
    okButton->setText(textOrFallback(node->elementText(QStringLiteral("okButton")), QStringLiteral("OK")));
    cancelButton->setText(
        textOrFallback(node->elementText(QStringLiteral("cancelButton")), QStringLiteral("Cancel")));

    const KindTexts &texts = textsOf(kindFromNumber(kind));
    // The node for this kind's use case is owned here and freed on return; it may be null when the
    // language has none.
    const std::unique_ptr<LocalizationNode> useCase =
        node->findUseCase(QString::fromLatin1(texts.useCaseName));
    if (useCase)
        titleLabel->setText(useCase->elementText(QStringLiteral("filterName")));
    // During construction the label is still empty, so a missing use case and an empty filterName
    // both end in the built-in title.
    if (titleLabel->text().isEmpty())
        titleLabel->setText(texts.title);
}

// The one place where the spectrum is changed; all the apply methods below end here, and without a
// spectrum they do nothing.
void FilterDialog::applyKind(FilterKind kind, const FilterParameters &parameters)
{
    if (m_magnitude)
        FilterGain::apply(*m_magnitude, kind, parameters);
}

void FilterDialog::applyIdealLowPass(int cutOff)
{
    // The braces fill FilterParameters by position: cut-off, lower edge, upper edge, order. The
    // values this kind does not use are passed as 0.
    applyKind(FilterKind::IdealLowPass, {cutOff, 0, 0, 0});
}

void FilterDialog::applyIdealHighPass(int cutOff)
{
    applyKind(FilterKind::IdealHighPass, {cutOff, 0, 0, 0});
}

void FilterDialog::applyGaussianLowPass(int cutOff)
{
    applyKind(FilterKind::GaussianLowPass, {cutOff, 0, 0, 0});
}

void FilterDialog::applyGaussianHighPass(int cutOff)
{
    applyKind(FilterKind::GaussianHighPass, {cutOff, 0, 0, 0});
}

void FilterDialog::applyButterworthLowPass(int cutOff, int order)
{
    // The order goes last; on the Butterworth kinds the two edges in the middle stay 0.
    applyKind(FilterKind::ButterworthLowPass, {cutOff, 0, 0, order});
}

void FilterDialog::applyButterworthHighPass(int cutOff, int order)
{
    applyKind(FilterKind::ButterworthHighPass, {cutOff, 0, 0, order});
}

void FilterDialog::applyBandPass(int lowerEdge, int upperEdge)
{
    // A band-pass has no cut-off or order, only the two edges, which the slider handlers have kept
    // in ascending order when the call comes from OK.
    applyKind(FilterKind::BandPass, {0, lowerEdge, upperEdge, 0});
}

} // namespace Lore
