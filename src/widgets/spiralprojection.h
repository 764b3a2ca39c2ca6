#ifndef LORE_SPIRALPROJECTION_H
#define LORE_SPIRALPROJECTION_H

#include <QMatrix4x4>
#include <QPointF>
#include <QPolygonF>
#include <QVector>
#include <QVector3D>

namespace Lore {

// The fixed projection of the spiral view from scene coordinates (x time,
// y imaginary part, z real part with its sign reversed) to widget pixels:
// viewport * orthographic * look-at * mirror of y. Its last row is (0, 0, 0, 1),
// so no perspective division is needed.
QMatrix4x4 spiralSceneTransform();

// Pixel of a scene point under `transform`.
QPointF projectScenePoint(const QMatrix4x4 &transform, const QVector3D &scenePoint);

// Pixels of scene points under `transform`, in order.
QPolygonF projectScenePoints(const QMatrix4x4 &transform, const QVector<QVector3D> &scenePoints);

// Distance in pixels between the projections of two parallel scene lines that
// run along `direction` and lie `offset` apart (offset not along direction).
qreal projectedLineGap(const QMatrix4x4 &transform, const QVector3D &direction,
                       const QVector3D &offset);

} // namespace Lore

#endif // LORE_SPIRALPROJECTION_H
