#ifndef LORE_COLUMNENVELOPE_H
#define LORE_COLUMNENVELOPE_H

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QVector>

namespace Lore {

// What a graph with more points than pixel columns shows of them, gathered in
// one pass over the points in key order: each column's lowest and highest
// point (the envelope), the points that stand apart (those of columns holding
// at most two), and, for joined points, the joins that skip a column.
//
// Points come in twice: in device pixels, which decide their column and row,
// and in the painter's coordinates, where their dots and joins are drawn.
class ColumnEnvelope
{
public:
    // Columns `firstColumn` ... `firstColumn + columnCount - 1` of device pixels.
    ColumnEnvelope(int firstColumn, int columnCount, bool joined);

    void add(const QPointF &devicePoint, const QPointF &point);
    // A point that is not a number: the join ends here.
    void breakJoin() { hasPrevious = false; }

    // One device pixel wide rectangle per column with points, from its
    // highest row to its lowest; a joined column reaches to the point before.
    QVector<QRect> spans() const;
    // Points of the columns holding at most two, in the painter's coordinates.
    QVector<QPointF> lonePoints() const;
    // Joins between points more than a column apart, in the painter's coordinates.
    const QVector<QLineF> &skippingJoins() const { return joins; }

private:
    struct Column
    {
        int count = 0;
        double top = 0.0;    // device pixels
        double bottom = 0.0; // device pixels
        QPointF first;
        QPointF last;
    };

    void reach(Column &column, double deviceY) const;

    int firstColumn;
    bool joined;
    QVector<Column> columns;
    QVector<QLineF> joins;
    bool hasPrevious = false;
    int previousColumn = 0;
    double previousDeviceY = 0.0;
    QPointF previousPoint;
};

} // namespace Lore

#endif // LORE_COLUMNENVELOPE_H
