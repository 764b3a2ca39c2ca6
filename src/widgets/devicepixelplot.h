#ifndef LORE_DEVICEPIXELPLOT_H
#define LORE_DEVICEPIXELPLOT_H

#include <qcustomplot.h>

namespace Lore {

// A QCustomPlot that shows its paint buffers pixel for pixel at any device
// pixel ratio. QCustomPlot draws them through the painter's scale, which the
// raster engine copies directly only at ratios 1 and 2: at 1.25 or 1.5 every
// pixel of every buffer went through scaled drawing on every repaint. Its
// layers share one buffer.
class DevicePixelPlot : public QCustomPlot
{
    Q_OBJECT

public:
    explicit DevicePixelPlot(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool buffersArePixmaps(double ratio) const;
};

} // namespace Lore

#endif // LORE_DEVICEPIXELPLOT_H
