#ifndef LORE_TEST_TICKLABELBOXES_H
#define LORE_TEST_TICKLABELBOXES_H

#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <qcustomplot.h>

#include <algorithm>

// Where QCustomPlot draws the tick labels of a plot's lower and left axes, as
// of its last replot: each label's text box beside its tick, beyond the
// axis's offset, outer tick length and label padding.
namespace TickLabelBoxes {

inline int distanceToAxis(const QCPAxis *axis)
{
    return axis->offset() + std::max(axis->tickLengthOut(), axis->subTickLengthOut())
           + axis->tickLabelPadding();
}

inline QVector<QRect> ofAxis(const QCPAxis *axis)
{
    const QFontMetrics metrics(axis->tickLabelFont());
    const QRect area = axis->axisRect()->rect();
    const QVector<double> ticks = axis->tickVector();
    const QVector<QString> labels = axis->tickVectorLabels();
    QVector<QRect> boxes;
    for (int i = 0; i < ticks.size(); ++i) {
        const QSize size = metrics.boundingRect(QRect(), Qt::TextDontClip, labels[i]).size();
        const int at = qRound(axis->coordToPixel(ticks[i]));
        if (axis->axisType() == QCPAxis::atBottom) {
            boxes.append(QRect(QPoint(at - size.width() / 2, area.bottom() + distanceToAxis(axis)),
                               size));
        } else {
            boxes.append(QRect(QPoint(area.left() - distanceToAxis(axis) - size.width(),
                                      at - size.height() / 2),
                               size));
        }
    }
    return boxes;
}

// The captions (the plot's label children) that touch a tick label of either
// axis, each with the label it touches; empty when none does.
inline QStringList captionsOnTickLabels(const QCustomPlot *plot)
{
    QVector<QPair<QString, QRect>> tickLabels;
    for (const QCPAxis *axis : {plot->xAxis, plot->yAxis}) {
        const QVector<QRect> boxes = ofAxis(axis);
        for (int i = 0; i < boxes.size(); ++i)
            tickLabels.append({axis->tickVectorLabels()[i], boxes[i]});
    }
    QStringList touching;
    const auto captions = plot->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QLabel *caption : captions) {
        // Boxes one pixel apart still touch.
        const QRect around = caption->geometry().adjusted(-1, -1, 1, 1);
        for (const auto &[text, box] : tickLabels) {
            if (around.intersects(box))
                touching << caption->text() + " on " + text;
        }
    }
    return touching;
}

} // namespace TickLabelBoxes

#endif // LORE_TEST_TICKLABELBOXES_H
