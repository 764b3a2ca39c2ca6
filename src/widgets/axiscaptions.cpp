#include "axiscaptions.h"

#include <QLabel>
#include <qcustomplot.h>

#include <algorithm>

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

void AxisCaptions::reserveRoom()
{
    const int top = valueLabel->height() + captionGap;
    const int right = std::max(smallestMargin, keyLabel->width() + 2 * captionGap);
    QCPAxisRect *area = plot->axisRect();
    area->setMargins(QMargins(area->margins().left(), top, right, area->margins().bottom()));
}

void AxisCaptions::place()
{
    const QRect area = plot->axisRect()->rect();
    valueLabel->move(area.left() + captionGap, area.top() - valueLabel->height() - captionGap);
    keyLabel->move(area.right() + captionGap, area.bottom() - keyLabel->height());
}

} // namespace Lore
