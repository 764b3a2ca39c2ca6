#ifndef LORE_READABLEAXISTICKER_H
#define LORE_READABLEAXISTICKER_H

#include <qcustomplot.h>

namespace Lore {

// QCustomPlot's own tick positions, labelled by tickLabels(): digits as the
// tick step needs them, a power of ten for very small or large values. The
// axis's number format and precision play no part.
class ReadableAxisTicker : public QCPAxisTicker
{
public:
    // Puts a ticker of this kind on `axis`.
    static void install(QCPAxis *axis);

protected:
    double getTickStep(const QCPRange &range) override;
    QVector<QString> createLabelVector(const QVector<double> &ticks, const QLocale &locale,
                                       QChar formatChar, int precision) override;
    // The step of the ticks over `range`: QCustomPlot's own choice.
    virtual double chooseTickStep(const QCPRange &range);
    // The step of the ticks being generated.
    double tickStep() const { return lastStep; }

private:
    double lastStep = 1.0;
};

} // namespace Lore

#endif // LORE_READABLEAXISTICKER_H
