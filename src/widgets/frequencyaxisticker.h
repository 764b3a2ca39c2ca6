#ifndef LORE_FREQUENCYAXISTICKER_H
#define LORE_FREQUENCYAXISTICKER_H

#include "frequencyscale.h"
#include "readableaxisticker.h"

namespace Lore {

// The key axis of a spectrum, whose keys are the index ω, read in the unit of
// a FrequencyScale: ticks where the frequency is round (QCustomPlot's choice
// of step, made for the frequencies) and labelled with the frequency. With
// the index itself the ticks are those of a ReadableAxisTicker.
class FrequencyAxisTicker : public ReadableAxisTicker
{
public:
    // Puts a ticker of this kind on `axis` and hands it out.
    static QSharedPointer<FrequencyAxisTicker> install(QCPAxis *axis);

    void setScale(const FrequencyScale &scale) { frequencies = scale; }
    const FrequencyScale &scale() const { return frequencies; }

protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double tickStep) override;
    QVector<QString> createLabelVector(const QVector<double> &ticks, const QLocale &locale,
                                       QChar formatChar, int precision) override;

private:
    FrequencyScale frequencies;
    double frequencyStep = 1.0; // between the ticks being generated, in the scale's unit
};

} // namespace Lore

#endif // LORE_FREQUENCYAXISTICKER_H
