#include "devicepixelplot.h"

namespace Lore {

namespace {

// The pixels of a QCustomPlot paint buffer, which it keeps to itself.
struct BufferPixels : QCPPaintBufferPixmap
{
    static const QPixmap &of(const QCPPaintBufferPixmap &buffer)
    {
        return buffer.*(&BufferPixels::mBuffer);
    }
};

} // namespace

DevicePixelPlot::DevicePixelPlot(QWidget *parent)
    : QCustomPlot(parent)
{
    // QCustomPlot gives its overlay layer a paint buffer of its own, for a
    // selection rectangle the graphs never draw; empty, it was still copied
    // onto the widget with every paint.
    if (QCPLayer *overlay = layer(QStringLiteral("overlay")))
        overlay->setMode(QCPLayer::lmLogical);
}

bool DevicePixelPlot::buffersArePixmaps(double ratio) const
{
    for (const QSharedPointer<QCPAbstractPaintBuffer> &buffer : mPaintBuffers) {
        const auto *pixmapBuffer = dynamic_cast<const QCPPaintBufferPixmap *>(buffer.data());
        if (!pixmapBuffer || BufferPixels::of(*pixmapBuffer).devicePixelRatioF() != ratio)
            return false;
    }
    return true;
}

void DevicePixelPlot::paintEvent(QPaintEvent *event)
{
    QCPPainter painter(this);
    if (!painter.isActive())
        return;
    const QTransform toDevice = painter.deviceTransform();
    const double ratio = toDevice.m11();
    if (ratio == 1.0 || toDevice.type() != QTransform::TxScale || toDevice.m22() != ratio
        || !buffersArePixmaps(ratio)) {
        painter.end();
        QCustomPlot::paintEvent(event);
        return;
    }
    if (mBackgroundBrush.style() != Qt::NoBrush)
        painter.fillRect(mViewport, mBackgroundBrush);
    drawBackground(&painter);
    // Undoing the painter's scale leaves the buffers' pixels on the device's.
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    for (const QSharedPointer<QCPAbstractPaintBuffer> &buffer : mPaintBuffers) {
        const auto &pixmapBuffer = static_cast<const QCPPaintBufferPixmap &>(*buffer);
        const QPixmap &pixels = BufferPixels::of(pixmapBuffer);
        painter.drawPixmap(QRectF(QPointF(), QSizeF(pixels.size())), pixels, QRectF(pixels.rect()));
    }
}

} // namespace Lore
