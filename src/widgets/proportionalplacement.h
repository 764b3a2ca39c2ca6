#ifndef LORE_PROPORTIONALPLACEMENT_H
#define LORE_PROPORTIONALPLACEMENT_H

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace Lore {

// Keeps widgets laid out in fixed design pixels in proportion to the area
// they are drawn in (the canvas): each at its design rectangle times the
// canvas's scale, the spare room split evenly around the design, and the
// texts at their design point sizes times the scale. At the design size
// the scale is exactly 1 and every widget is where the design has it.
//
// The design size is that of the frame around the canvas (a main window, a
// dialog, or the canvas itself); what the frame keeps beside the canvas
// (menu, tool and status bars) stays as it is.
class ProportionalPlacement : public QObject
{
    Q_OBJECT

public:
    ProportionalPlacement(QWidget *canvas, QWidget *frame, const QSize &frameDesignSize);

    // A window laid out by hand (a dialog) made resizable, from half its
    // size now (its design) upwards, with every child kept in proportion:
    // the children at their rectangles now, those of group boxes too, and the
    // texts, the window's font and every font a child sets for itself.
    static ProportionalPlacement *keepInProportion(QWidget *window);

    // Places `widget` at `designRect`, given in its parent's coordinates at
    // the design size: a child of the canvas or of the frame, or a child of a
    // widget placed here (then within its parent's scaled rectangle).
    void place(QWidget *widget, const QRect &designRect);
    // Every child widget of `parent` (by default the canvas), at its
    // rectangle now as its design.
    void placeChildren(QWidget *parent = nullptr);
    // Scales the font of `widget`, as it is now, with the canvas.
    void scaleFont(QWidget *widget);

    double scale() const { return currentScale; }
    // Lays the widgets out again for the canvas's size now.
    void update();

signals:
    // The scale changed: what draws in pixels of its own follows it.
    void scaleChanged(double scale);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placed
    {
        QPointer<QWidget> widget;
        QRect designRect;
        QSize designMinimum; // the size limits the widget was given, if any
        QSize designMaximum;
    };
    struct Lettered
    {
        QPointer<QWidget> widget;
        QFont designFont;
    };

    QSizeF canvasDesignSize() const;
    QRect scaledRect(const QWidget *widget, const QRect &designRect) const;
    QSize scaledLimit(const QSize &designLimit) const;
    void applyPlace(const Placed &item) const;
    void applyFont(const Lettered &lettered) const;

    QWidget *canvas;
    QWidget *frame;
    QSize frameDesignSize;
    double currentScale = 1.0;
    QPointF origin; // of the scaled design in the canvas
    std::vector<Placed> placed;
    std::vector<Lettered> lettered;
};

} // namespace Lore

#endif // LORE_PROPORTIONALPLACEMENT_H
