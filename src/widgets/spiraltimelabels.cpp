#include "spiraltimelabels.h"

#include "spiralgeometry.h"
#include "spiralprojection.h"
#include "ticklabels.h"

#include <QVector3D>

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

// Where a sample index is written, from the front end of its tick.
const QPointF sampleIndexOffset(-25.0, 10.0); // pixels
// Each candidate step is tried by placing its numbers; past this many the
// step is too small for the axis anyway.
constexpr qint64 mostLabelsTried = 1000;

// How far `ink` must move to lie within the view: numbers are never cut.
QPointF shiftIntoView(const QRectF &ink, const QSizeF &viewSize)
{
    const qreal dx = keptWithinWidth(ink, viewSize.width()).left() - ink.left();
    qreal dy = 0.0;
    if (ink.bottom() > viewSize.height())
        dy = viewSize.height() - ink.bottom();
    if (ink.top() + dy < 0.0)
        dy = -ink.top();
    return QPointF(dx, dy);
}

} // namespace

QRectF textBoxAt(const QPointF &baseline, const QString &text, const QFontMetricsF &metrics)
{
    return QRectF(baseline.x(), baseline.y() - metrics.ascent(), metrics.horizontalAdvance(text),
                  metrics.height());
}

GridLabel gridLabel(const QString &text, const QRectF &textBox, const QFontMetricsF &metrics)
{
    // Leading blanks (small sample indices are padded) cover nothing.
    const QString glyphs = text.trimmed();
    const qreal blanks = metrics.horizontalAdvance(text.left(text.indexOf(glyphs)));
    const QPointF baseline(textBox.left() + blanks, textBox.top() + metrics.ascent());
    return {text, textBox, metrics.tightBoundingRect(glyphs).translated(baseline)};
}

bool labelsCrowd(const QVector<GridLabel> &labels)
{
    for (int i = 0; i < labels.size(); ++i) {
        for (int j = i + 1; j < labels.size(); ++j) {
            if (boxTouches(labels[i].ink, {labels[j].ink}))
                return true;
        }
    }
    return false;
}

SpiralTimeLabels::SpiralTimeLabels(const SpiralGeometry &geometry, const QMatrix4x4 &transform,
                                   const QFontMetricsF &metrics, const QSizeF &viewSize)
    : geometry(geometry)
    , transform(transform)
    , metrics(metrics)
    , viewSize(viewSize)
    , labelStep(smallestFittingStep())
{
}

GridLabel SpiralTimeLabels::labelOf(qint64 index) const
{
    const SpiralBox &box = geometry.box();
    const float x = box.xMin + static_cast<float>(index + 1) * geometry.sampleSpacing();
    const QPointF baseline =
        projectScenePoint(transform, QVector3D(x, box.floorY(), box.frontZ())) + sampleIndexOffset;
    const QString text = SpiralGeometry::sampleIndexText(static_cast<int>(index));
    const GridLabel label = gridLabel(text, textBoxAt(baseline, text, metrics), metrics);
    const QPointF shift = shiftIntoView(label.ink, viewSize);
    return {text, label.textBox.translated(shift), label.ink.translated(shift)};
}

QVector<GridLabel> SpiralTimeLabels::labelsEvery(qint64 step) const
{
    QVector<GridLabel> placed;
    for (qint64 index = 0; index <= static_cast<qint64>(geometry.sampleCount()); index += step)
        placed.append(labelOf(index));
    return placed;
}

QVector<GridLabel> SpiralTimeLabels::labels(const QVector<QRectF> &others) const
{
    QVector<GridLabel> kept = labelsEvery(labelStep);
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&others](const GridLabel &label) {
                                  return boxTouches(label.ink, others);
                              }),
               kept.end());
    return kept;
}

// Steps below the one at which even the narrowest numbers would overlap
// across and along are never tried; from there, each round step in turn.
qint64 SpiralTimeLabels::smallestFittingStep() const
{
    const qint64 sampleCount = geometry.sampleCount();
    const QPointF origin = projectScenePoint(transform, QVector3D());
    const QPointF perSample =
        projectScenePoint(transform, QVector3D(geometry.sampleSpacing(), 0.0f, 0.0f)) - origin;
    QRectF narrowest = metrics.tightBoundingRect(QStringLiteral("0"));
    for (char digit = '1'; digit <= '9'; ++digit) {
        const QRectF ink = metrics.tightBoundingRect(QString(QLatin1Char(digit)));
        if (ink.width() < narrowest.width())
            narrowest = ink;
    }
    const double least =
        std::min((narrowest.width() + smallestLabelGap) / std::abs(perSample.x()),
                 (narrowest.height() + smallestLabelGap) / std::abs(perSample.y()));
    double step = roundStepAtLeast(std::max(1.0, least));
    for (; step <= sampleCount; step = roundStepAtLeast(1.5 * step)) {
        const auto candidate = static_cast<qint64>(step);
        if (sampleCount / candidate > mostLabelsTried)
            continue;
        if (!labelsCrowd(labelsEvery(candidate)))
            return candidate;
    }
    // One number, 0, at the most: any step will do.
    return static_cast<qint64>(std::min(step, 1e18));
}

} // namespace Lore
