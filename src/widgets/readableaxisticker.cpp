#include "readableaxisticker.h"

#include "ticklabels.h"

namespace Lore {

void ReadableAxisTicker::install(QCPAxis *axis)
{
    axis->setTicker(QSharedPointer<ReadableAxisTicker>::create());
}

// The labels need the step, which QCPAxisTicker::generate asks for first.
double ReadableAxisTicker::getTickStep(const QCPRange &range)
{
    lastStep = chooseTickStep(range);
    return lastStep;
}

double ReadableAxisTicker::chooseTickStep(const QCPRange &range)
{
    return QCPAxisTicker::getTickStep(range);
}

QVector<QString> ReadableAxisTicker::createLabelVector(const QVector<double> &ticks,
                                                       const QLocale & /*locale*/,
                                                       QChar /*formatChar*/, int /*precision*/)
{
    return tickLabels(ticks, lastStep);
}

} // namespace Lore
