#ifndef LORE_TEST_PLOTPICTURE_H
#define LORE_TEST_PLOTPICTURE_H

#include <QImage>
#include <QSizeF>
#include <qcustomplot.h>

// The device pixels of a plot replotted into paint buffers of `ratio` device
// pixels per px, as on a screen scaled by that much, and shown.
inline QImage plotPicture(QCustomPlot &plot, double ratio)
{
    plot.setBufferDevicePixelRatio(ratio);
    plot.replot();
    QImage image((QSizeF(plot.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    plot.render(&image);
    return image.convertToFormat(QImage::Format_ARGB32);
}

#endif // LORE_TEST_PLOTPICTURE_H
