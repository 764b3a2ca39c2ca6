#include "spiralprojection.h"

#include <QVector4D>

#include <cmath>

namespace Lore {

namespace {

// Viewport size in pixels the view is laid out for; the matrix is built once
// and kept when the widget is resized.
constexpr float viewportWidth = 100.0f;  // pixels
constexpr float viewportHeight = 30.0f;  // pixels
constexpr float viewportShiftX = 100.0f; // pixels

QMatrix4x4 viewportMatrix()
{
    return QMatrix4x4(viewportWidth, 0.0f, 0.0f, viewportWidth / 2.0f + viewportShiftX,
                      0.0f, viewportHeight, 0.0f, viewportHeight / 2.0f,
                      0.0f, 0.0f, 0.0f, 0.0f,
                      0.0f, 0.0f, 0.0f, 1.0f);
}

QMatrix4x4 orthographicMatrix()
{
    QMatrix4x4 matrix;
    matrix.ortho(-3.6f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f);
    return matrix;
}

QMatrix4x4 lookAtMatrix()
{
    QMatrix4x4 matrix;
    matrix.lookAt(QVector3D(10.0f, -8.0f, 3.0f), QVector3D(-1.0f, -2.0f, -2.0f),
                  QVector3D(0.0f, 1.0f, 0.0f));
    return matrix;
}

// Widget pixels grow downward while the imaginary axis points up.
QMatrix4x4 mirrorOfY()
{
    QMatrix4x4 matrix;
    matrix.scale(1.0f, -1.0f, 1.0f);
    return matrix;
}

} // namespace

QMatrix4x4 spiralSceneTransform()
{
    return viewportMatrix() * orthographicMatrix() * lookAtMatrix() * mirrorOfY();
}

QPointF projectScenePoint(const QMatrix4x4 &transform, const QVector3D &scenePoint)
{
    const QVector4D pixel = transform * QVector4D(scenePoint, 1.0f);
    return QPointF(pixel.x(), pixel.y());
}

QPolygonF projectScenePoints(const QMatrix4x4 &transform, const QVector<QVector3D> &scenePoints)
{
    QPolygonF pixels;
    pixels.reserve(scenePoints.size());
    for (const QVector3D &point : scenePoints)
        pixels.append(projectScenePoint(transform, point));
    return pixels;
}

qreal projectedLineGap(const QMatrix4x4 &transform, const QVector3D &direction,
                       const QVector3D &offset)
{
    const QPointF origin = projectScenePoint(transform, QVector3D());
    const QPointF along = projectScenePoint(transform, direction) - origin;
    const QPointF across = projectScenePoint(transform, offset) - origin;
    const qreal alongLength = std::hypot(along.x(), along.y());
    // A line seen end-on is a point: the gap is the distance between the points.
    if (alongLength == 0.0)
        return std::hypot(across.x(), across.y());
    return std::abs(along.x() * across.y() - along.y() * across.x()) / alongLength;
}

} // namespace Lore
