#include "roundstepaxisticker.h"

#include "ticklabels.h"

#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>

namespace Lore {

namespace {

// A step that would put more ticks than this on the axis is too small for
// any screen; it is passed over without placing its labels.
constexpr double mostTicksTried = 1000.0;
// QCustomPlot writes a label on whole pixels: its box may lie this much
// further to either side than where its tick falls.
constexpr double pixelRounding = 1.0; // pixels

} // namespace

RoundStepAxisTicker::RoundStepAxisTicker(QCPAxis *axis, double smallestStep)
    : axis(axis)
    , smallestStep(smallestStep)
{
}

QSharedPointer<RoundStepAxisTicker> RoundStepAxisTicker::install(QCPAxis *axis,
                                                                 double smallestStep)
{
    auto ticker = QSharedPointer<RoundStepAxisTicker>::create(axis, smallestStep);
    axis->setTicker(ticker);
    return ticker;
}

void RoundStepAxisTicker::keepClearOf(const QWidget *caption)
{
    captions.append(caption);
}

// Steps at which even one-digit labels would overlap are not tried.
double RoundStepAxisTicker::chooseTickStep(const QCPRange &range)
{
    const double length = axis->axisRect()->width(); // pixels
    const double span = range.size();
    if (!(length > 0.0) || !(span > 0.0))
        return std::max(span, smallestStep); // not laid out yet: one step across
    const QFontMetricsF metrics(axis->tickLabelFont());
    const double narrowest = metrics.horizontalAdvance(QLatin1Char('0')) + smallestLabelGap;
    double step = roundStepAtLeast(std::max(smallestStep, narrowest * span / length));
    for (;; step = roundStepAtLeast(1.5 * step)) {
        if (span / step > mostTicksTried)
            continue;
        if (step >= span || labelsKeepApart(range, step))
            return step;
    }
}

QVector<double> RoundStepAxisTicker::createTickVector(double tickStep, const QCPRange &range)
{
    QVector<double> ticks = QCPAxisTicker::createTickVector(tickStep, range);
    QVector<QRectF> keptClear;
    for (const QPointer<const QWidget> &caption : captions) {
        if (caption)
            keptClear.append(caption->geometry());
    }
    const QVector<QRectF> boxes = labelBoxes(ticks, tickStep);
    QVector<double> kept;
    for (int i = 0; i < ticks.size(); ++i) {
        if (!boxTouches(boxes[i], keptClear))
            kept.append(ticks[i]);
    }
    return kept;
}

// Where QCustomPlot writes the labels of `ticks`: centred below each tick,
// beyond the axis's offset, outer tick length and label padding; widened by
// the rounding to whole pixels.
QVector<QRectF> RoundStepAxisTicker::labelBoxes(const QVector<double> &ticks, double step) const
{
    const QFontMetricsF metrics(axis->tickLabelFont());
    const double top = axis->axisRect()->bottom() + axis->offset()
        + std::max(axis->tickLengthOut(), axis->subTickLengthOut()) + axis->tickLabelPadding();
    const QVector<QString> labels = tickLabels(ticks, step);
    QVector<QRectF> boxes;
    boxes.reserve(ticks.size());
    for (int i = 0; i < ticks.size(); ++i) {
        const QSizeF size = metrics.boundingRect(QRectF(), Qt::TextDontClip, labels[i]).size();
        const QRectF box(QPointF(axis->coordToPixel(ticks[i]) - size.width() / 2.0, top), size);
        boxes.append(box.adjusted(-pixelRounding, 0.0, pixelRounding, 0.0));
    }
    return boxes;
}

// Neighbouring labels of the ticks shown stand side by side; those further
// apart then do too.
bool RoundStepAxisTicker::labelsKeepApart(const QCPRange &range, double step)
{
    QVector<double> ticks = QCPAxisTicker::createTickVector(step, range);
    trimTicks(range, ticks, false);
    const QVector<QRectF> boxes = labelBoxes(ticks, step);
    for (int i = 1; i < boxes.size(); ++i) {
        if (boxTouches(boxes[i - 1], {boxes[i]}))
            return false;
    }
    return true;
}

} // namespace Lore
