/*
 * Shows the two axis captions of a plot as QLabels and keeps room for them in the axis rect's
 * margins. New texts or a new scale first resize the labels, then set the margins computed from
 * those sizes. The labels move to the rect's edges in place(), which runs whenever the plot has
 * been laid out.
 */
#include "axiscaptions.h"

#include <QLabel>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

constexpr int captionPointSize = 10;
constexpr int captionGap = 4;       // px, between a caption and its axis
constexpr int smallestMargin = 15;  // px, QCustomPlot's own least margin

QLabel *captionLabel(QCustomPlot *plot, const char *name)
{
    auto *label = new QLabel(plot);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("sans-serif"));
    font.setPointSize(captionPointSize);
    label->setFont(font);
    return label;
}

} // namespace

AxisCaptions::AxisCaptions(QCustomPlot *plot)
    : QObject(plot)
    , plot(plot)
    , keyLabel(captionLabel(plot, "xAxisLabel"))
    , valueLabel(captionLabel(plot, "yAxisLabel"))
{
    // The left and bottom margins follow the tick labels as before.
    plot->axisRect()->setAutoMargins(QCP::msLeft | QCP::msBottom);
    connect(plot, &QCustomPlot::afterLayout, this, &AxisCaptions::place);
}

void AxisCaptions::setTexts(const QString &keyCaption, const QString &valueCaption)
{
    keyLabel->setText(keyCaption);
    valueLabel->setText(valueCaption);
    keyLabel->adjustSize();
    valueLabel->adjustSize();
    reserveRoom();
    plot->replot();  // lays the plot out anew, which places the captions
}

void AxisCaptions::setScale(double scale)
{
    this->scale = scale;
    for (QLabel *label : {keyLabel, valueLabel}) {
        QFont font = label->font();
        // Scales the base size, not the current one, so calls don't add up: 1.5 gives 15 pt, and 2
        // after it gives 20 pt.
        font.setPointSizeF(captionPointSize * scale);
        label->setFont(font);
        label->adjustSize();
    }
    // Doesn't replot, so the captions move at the plot's next layout.
    reserveRoom();
}

int AxisCaptions::gap() const
{
    return int(std::lround(captionGap * scale));
}

void AxisCaptions::reserveRoom()
{
    const int top = valueLabel->height() + gap();
    // One gap lies on each side of the caption: at scale 1 a width of 20 gives 28 px, while a
    // width of 5 gives 13 and is raised to 15.
    const int right = std::max(smallestMargin, keyLabel->width() + 2 * gap());
    QCPAxisRect *area = plot->axisRect();
    // Left and bottom are passed back unchanged, as the automatic margins govern them.
    area->setMargins(QMargins(area->margins().left(), top, right, area->margins().bottom()));
}

void AxisCaptions::place()
{
    const QRect area = plot->axisRect()->rect();
    valueLabel->move(area.left() + gap(), area.top() - valueLabel->height() - gap());
    keyLabel->move(area.right() + gap(), area.bottom() - keyLabel->height());
}

} // namespace Lore
