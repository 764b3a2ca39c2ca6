#ifndef LORE_AXISCAPTIONS_H
#define LORE_AXISCAPTIONS_H

#include <QObject>

class QCustomPlot;
class QLabel;
class QString;

namespace Lore {

// The two axis captions of a plot, labels laid over it: the value axis's
// above the plot area, just right of that axis, in a top margin kept for it;
// the key axis's right of the plot area, just above that axis's end, in a
// right margin as wide as it needs. Neither can touch a tick label, whatever
// the captions' and the labels' lengths: the value labels lie left of the
// value axis, the key labels below the key axis. The captions follow the
// plot area wherever each layout of the plot puts it.
class AxisCaptions : public QObject
{
    Q_OBJECT

public:
    // Labels named "xAxisLabel" and "yAxisLabel", children of `plot`.
    explicit AxisCaptions(QCustomPlot *plot);

    void setTexts(const QString &keyCaption, const QString &valueCaption);
    // Captions and their gaps `scale` times their design sizes.
    void setScale(double scale);

    QLabel *keyCaption() const { return keyLabel; }
    QLabel *valueCaption() const { return valueLabel; }

private:
    void reserveRoom();
    void place();
    int gap() const;

    QCustomPlot *plot;
    QLabel *keyLabel;
    QLabel *valueLabel;
    double scale = 1.0;
};

} // namespace Lore

#endif // LORE_AXISCAPTIONS_H
