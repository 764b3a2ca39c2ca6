#ifndef LORE_PICTURECOMPOSER_H
#define LORE_PICTURECOMPOSER_H

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

class QCPPainter;
class QWidget;

namespace Lore {

// One view in a picture, under its title. A graph (DisplaySignalWidget) is
// drawn as its plot with the axis captions; any other widget as it paints
// itself.
struct PicturePanel
{
    QString title;
    QWidget *view = nullptr;
};

// Panels side by side, row by row; each row left-aligned.
using PictureLayout = QVector<QVector<PicturePanel>>;

enum class PictureFormat { Png, Svg, Pdf, Unknown };

// The format a file name asks for by its suffix (any case): .png, .svg, .pdf.
PictureFormat pictureFormatOf(const QString &path);

// Size of the whole picture in pixels at scale 1.
QSize pictureSize(const PictureLayout &layout);

// Draws the picture with its top-left corner at the painter's origin, white
// behind. Plots are drawn as lines and text, not as screen copies, so a
// vector format keeps them sharp at any size.
void paintPicture(QCPPainter &painter, const PictureLayout &layout);

// The picture as an image of `scale` times its size (1 or 2 for the usual
// and a double-density screen).
QImage renderPicture(const PictureLayout &layout, int scale);

// The picture encoded as a file of the given format (`scale` only for PNG);
// empty for PictureFormat::Unknown or when encoding fails.
QByteArray encodePicture(const PictureLayout &layout, PictureFormat format, int scale);

} // namespace Lore

#endif // LORE_PICTURECOMPOSER_H
