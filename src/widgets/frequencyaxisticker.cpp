#include "frequencyaxisticker.h"

#include "ticklabels.h"

namespace Lore {

QSharedPointer<FrequencyAxisTicker> FrequencyAxisTicker::install(QCPAxis *axis)
{
    auto ticker = QSharedPointer<FrequencyAxisTicker>::create();
    axis->setTicker(ticker);
    return ticker;
}

// The step is chosen for the frequencies the range covers and handed back in
// keys, so that QCustomPlot places the ticks at its multiples.
double FrequencyAxisTicker::getTickStep(const QCPRange &range)
{
    const double perIndex = frequencies.perIndex();
    frequencyStep = chooseTickStep(QCPRange(range.lower * perIndex, range.upper * perIndex));
    return frequencyStep / perIndex;
}

// Sub-ticks divide the round frequency step, not the step in keys.
int FrequencyAxisTicker::getSubTickCount(double /*tickStep*/)
{
    return QCPAxisTicker::getSubTickCount(frequencyStep);
}

QVector<QString> FrequencyAxisTicker::createLabelVector(const QVector<double> &ticks,
                                                        const QLocale & /*locale*/,
                                                        QChar /*formatChar*/, int /*precision*/)
{
    QVector<double> shown;
    shown.reserve(ticks.size());
    for (double key : ticks)
        shown.append(frequencies.frequencyOf(key));
    return tickLabels(shown, frequencyStep);
}

} // namespace Lore
