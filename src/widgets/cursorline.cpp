#include "cursorline.h"

#include <qcustomplot.h>

namespace Lore {

namespace {

// Far beyond any plotted value, so the line always spans the whole height of the plot.
constexpr double cursorLineReach = 999999999.0;

} // namespace

CursorLine::CursorLine(QCustomPlot *plot)
    : line(new QCPItemLine(plot))
{
    line->setPen(QPen(Qt::red));
    line->setVisible(false);
}

void CursorLine::showAt(double key)
{
    line->start->setCoords(key, -cursorLineReach);
    line->end->setCoords(key, cursorLineReach);
    line->setVisible(true);
}

void CursorLine::hide()
{
    line->setVisible(false);
}

void CursorLine::setScale(double scale)
{
    QPen pen = line->pen();
    pen.setWidthF(scale);
    line->setPen(pen);
}

bool CursorLine::isItem(const QCPAbstractItem *item) const
{
    return item == line;
}

} // namespace Lore
