#ifndef LORE_SPIRALTIMELABELS_H
#define LORE_SPIRALTIMELABELS_H

#include <QFontMetricsF>
#include <QMatrix4x4>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

namespace Lore {

class SpiralGeometry;

// A text of the spiral view, in pixels: the box it is written in (its advance
// wide, the font's height tall, the baseline at the font's ascent) and the
// part of it the glyphs cover, which must neither be cut nor touch another's.
struct GridLabel
{
    QString text;
    QRectF textBox;
    QRectF ink;
};

// The box `text` is written in from `baseline` in the font of `metrics`.
QRectF textBoxAt(const QPointF &baseline, const QString &text, const QFontMetricsF &metrics);
// `text` written in `textBox` in the font of `metrics`, with its ink.
GridLabel gridLabel(const QString &text, const QRectF &textBox, const QFontMetricsF &metrics);

// The sample indices written below the spiral view's time axis: 0, s, 2s, ...
// up to the signal's length, s being 1, 2 or 5 times a power of ten, the
// smallest at which neighbouring numbers keep a gap between them. Each stands
// beside its tick, moved into the view where it would reach out of it.
class SpiralTimeLabels
{
public:
    // `metrics`: the font the numbers are written in; `viewSize`: the view's
    // size in pixels. `geometry` must outlive this object.
    SpiralTimeLabels(const SpiralGeometry &geometry, const QMatrix4x4 &transform,
                     const QFontMetricsF &metrics, const QSizeF &viewSize);

    // s: samples from one number to the next.
    qint64 step() const { return labelStep; }
    // The numbers of every s-th sample, except any whose ink would touch one
    // of `others` (the ink of the other axes' numbers and of the captions).
    QVector<GridLabel> labels(const QVector<QRectF> &others = {}) const;
    // Sample `index`'s number where it is written.
    GridLabel labelOf(qint64 index) const;

private:
    QVector<GridLabel> labelsEvery(qint64 step) const;
    qint64 smallestFittingStep() const;

    const SpiralGeometry &geometry;
    QMatrix4x4 transform;
    QFontMetricsF metrics;
    QSizeF viewSize;
    qint64 labelStep;
};

// Whether the ink of any two of `labels` comes closer than the gap labels keep.
bool labelsCrowd(const QVector<GridLabel> &labels);

} // namespace Lore

#endif // LORE_SPIRALTIMELABELS_H
