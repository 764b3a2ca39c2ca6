/*
 * Lays widgets out from their stored design values rather than their present ones, so rounding
 * doesn't build up from one resize to the next. place() and scaleFont() each add to a list and
 * apply the current scale at once. A resize of the canvas runs update(), which works out one scale
 * and origin and then goes through both lists.
 */
#include "proportionalplacement.h"

#include <QEvent>
#include <QGroupBox>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Lore {

ProportionalPlacement::ProportionalPlacement(QWidget *canvas, QWidget *frame,
                                             const QSize &frameDesignSize)
    : QObject(canvas)
    , canvas(canvas)
    , frame(frame)
    , frameDesignSize(frameDesignSize)
{
    // Nothing is laid out yet: the scale stays 1 and the origin zero until update() first runs.
    canvas->installEventFilter(this);
}

void ProportionalPlacement::place(QWidget *widget, const QRect &designRect)
{
    // The limits are read before applyPlace() overwrites them with scaled ones, so later updates
    // still start from the design's.
    placed.push_back({widget, designRect, widget->minimumSize(), widget->maximumSize()});
    applyPlace(placed.back());
}

ProportionalPlacement *ProportionalPlacement::keepInProportion(QWidget *window)
{
    const QSize design = window->size();
    // A window of fixed size has equal minimum and maximum sizes; both must give way before it can
    // be resized. A 400 by 300 design may shrink to 200 by 150.
    window->setMinimumSize(design / 2);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto *placement = new ProportionalPlacement(window, window, design);
    placement->scaleFont(window);
    const QList<QWidget *> children =
        window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        placement->place(child, child->geometry());
        // Children without a font of their own inherit the window's, which is scaled already.
        if (child->testAttribute(Qt::WA_SetFont))
            placement->scaleFont(child);
        if (qobject_cast<QGroupBox *>(child))
            placement->placeChildren(child);
    }
    return placement;
}

void ProportionalPlacement::placeChildren(QWidget *parent)
{
    if (!parent)
        parent = canvas;
    for (QWidget *child : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        place(child, child->geometry());
}

void ProportionalPlacement::scaleFont(QWidget *widget)
{
    // The present font counts as the one for scale 1: registered at scale 1.5, a 10 point font
    // becomes 15 points at once.
    lettered.push_back({widget, widget->font()});
    applyFont(lettered.back());
}

bool ProportionalPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // The canvas already has its new size when this event arrives, so update() can read it before
    // the canvas handles the event.
    if (watched == canvas && event->type() == QEvent::Resize)
        update();
    return QObject::eventFilter(watched, event);
}

// The canvas at the design size: the frame's design size less what the
// frame keeps beside the canvas now.
QSizeF ProportionalPlacement::canvasDesignSize() const
{
    if (frame == canvas)
        return QSizeF(frameDesignSize);
    // A frame 700 high around a canvas 640 high keeps 60 beside it; a frame design height of 600
    // then leaves the canvas 540.
    const QSize besides = frame->size() - canvas->size();
    return QSizeF(frameDesignSize - besides);
}

void ProportionalPlacement::update()
{
    const QSizeF design = canvasDesignSize();
    // Without an area there is nothing to divide by or fill, so the last scale and layout stay.
    if (design.isEmpty() || canvas->size().isEmpty())
        return;
    // The tighter direction decides: a 500 by 400 design in a 1000 by 600 canvas gets min(2, 1.5)
    // = 1.5, and its origin lies at (125, 0).
    const double scale = std::min(canvas->width() / design.width(),
                                  canvas->height() / design.height());
    origin = QPointF((canvas->width() - scale * design.width()) / 2.0,
                     (canvas->height() - scale * design.height()) / 2.0);
    const bool changed = scale != currentScale;
    currentScale = scale;
    // The fonts first: a widget lays out its texts as it is resized.
    if (changed) {
        for (const Lettered &item : lettered)
            applyFont(item);
    }
    // Done even at an unchanged scale, since the origin may have moved.
    for (const Placed &item : placed)
        applyPlace(item);
    // Emitted last, so that receivers find fonts and widgets already at the new scale.
    if (changed)
        emit scaleChanged(scale);
}

void ProportionalPlacement::applyPlace(const Placed &item) const
{
    // The pointer turns null once the widget is destroyed; its entry stays in the list and is
    // passed over.
    if (!item.widget)
        return;
    // The limits first, which would otherwise hold the widget at its design size.
    item.widget->setMinimumSize(scaledLimit(item.designMinimum));
    item.widget->setMaximumSize(scaledLimit(item.designMaximum));
    item.widget->setGeometry(scaledRect(item.widget, item.designRect));
}

// A size limit scaled with the design; "no limit" stays so.
QSize ProportionalPlacement::scaledLimit(const QSize &designLimit) const
{
    const auto scaled = [this](int length) {
        return length >= QWIDGETSIZE_MAX ? length : int(std::lround(length * currentScale));
    };
    return QSize(scaled(designLimit.width()), scaled(designLimit.height()));
}

// Edges are scaled and rounded, not sizes, so that widgets that meet in the
// design still meet.
QRect ProportionalPlacement::scaledRect(const QWidget *widget, const QRect &designRect) const
{
    // Stays zero for a child of a placed widget, whose coordinates start at its parent's corner,
    // already shifted.
    QPointF shift;
    if (widget->parentWidget() == canvas) {
        shift = origin;
    } else if (widget->parentWidget() == frame) {
        // Beside the canvas in the frame: placed as if it were in the canvas.
        const QPointF canvasAt = canvas->pos();
        // Scales distances from the canvas's corner, not the frame's: with the canvas at y 40,
        // scale 1.5 and no origin, the shift is -20, and a design edge at 100 lands on 130, which
        // is 40 + 1.5 * 60.
        shift = canvasAt + origin - currentScale * canvasAt;
    }
    const auto edge = [this](double designEdge, double offset) {
        return int(std::lround(offset + currentScale * designEdge));
    };
    const int left = edge(designRect.x(), shift.x());
    const int top = edge(designRect.y(), shift.y());
    // Taken from x plus width, as QRect::right() lies one pixel short of the edge. At scale 1.5,
    // neighbours spanning 0 to 3 and 3 to 6 meet at 5 and come out 5 and 4 wide.
    const int right = edge(designRect.x() + designRect.width(), shift.x());
    const int bottom = edge(designRect.y() + designRect.height(), shift.y());
    return QRect(left, top, right - left, bottom - top);
}

void ProportionalPlacement::applyFont(const Lettered &lettered) const
{
    if (!lettered.widget)
        return;
    QFont font = lettered.designFont;
    // A font set in pixels reports a point size of -1 and is scaled by its pixel size instead,
    // kept at 1 or more because Qt rejects zero.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * currentScale);
    else
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * currentScale))));
    lettered.widget->setFont(font);
}

} // namespace Lore
