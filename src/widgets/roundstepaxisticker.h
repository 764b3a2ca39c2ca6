#ifndef LORE_ROUNDSTEPAXISTICKER_H
#define LORE_ROUNDSTEPAXISTICKER_H

#include "readableaxisticker.h"

#include <QPointer>
#include <QRectF>
#include <QVector>

class QWidget;

namespace Lore {

// Ticks of a plot's bottom axis at a round step, 1, 2 or 5 times a power of
// ten and never below a smallest step, the smallest at which neighbouring
// labels, as tickLabels() writes them in the axis's tick label font, keep a
// gap; a tick whose label would touch a caption of the plot is left out.
// The axis's length is read from its axis rect as last laid out: ticks fit
// once the plot has been replotted at its size.
class RoundStepAxisTicker : public ReadableAxisTicker
{
public:
    RoundStepAxisTicker(QCPAxis *axis, double smallestStep);

    // Puts a ticker of this kind on `axis` and hands it out.
    static QSharedPointer<RoundStepAxisTicker> install(QCPAxis *axis, double smallestStep);
    // Labels keep clear of `caption`, a child of the axis's plot.
    void keepClearOf(const QWidget *caption);

protected:
    double chooseTickStep(const QCPRange &range) override;
    QVector<double> createTickVector(double tickStep, const QCPRange &range) override;

private:
    QVector<QRectF> labelBoxes(const QVector<double> &ticks, double step) const;
    bool labelsKeepApart(const QCPRange &range, double step);

    QCPAxis *axis;
    double smallestStep;
    QVector<QPointer<const QWidget>> captions;
};

} // namespace Lore

#endif // LORE_ROUNDSTEPAXISTICKER_H
