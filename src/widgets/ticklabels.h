#ifndef LORE_TICKLABELS_H
#define LORE_TICKLABELS_H

#include <QRectF>
#include <QString>
#include <QVector>

namespace Lore {

// The texts of an axis's tick labels: as many significant digits as the tick
// step needs and no more ("0", "0.5", "1", "1.5" for a step of 0.5), so that
// neighbouring labels always differ. An axis whose largest tick lies below
// 1e-3 or at 1e5 and above writes every label as a mantissa times one power
// of ten shared by the whole axis ("-1.5×10⁻⁵", "0", "1.5×10⁻⁵"). Zero reads
// "0", never "-0"; the decimal point is always a point.
//
// `ticks` are multiples of `step` (> 0) as an axis ticker produces them,
// with the rounding errors of floating-point arithmetic.
QVector<QString> tickLabels(const QVector<double> &ticks, double step);

// The smallest round step, 1, 2 or 5 times a power of ten, that is at least
// `least`: 1 for 0.7, 20 for 12.5, 5e6 for 2.1e6; 1 when `least` is not
// above 0, infinity for infinity.
double roundStepAtLeast(double least);

// Least room between two labels, and between a label and any other text, in pixels.
constexpr qreal smallestLabelGap = 2.0;
// Whether `box` comes closer to any of `others` than smallestLabelGap.
bool boxTouches(const QRectF &box, const QVector<QRectF> &others);

} // namespace Lore

#endif // LORE_TICKLABELS_H
