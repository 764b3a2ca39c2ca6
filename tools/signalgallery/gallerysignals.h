#ifndef LORE_GALLERYSIGNALS_H
#define LORE_GALLERYSIGNALS_H

#include <QString>
#include <QVector>

namespace Lore {

// One prepared signal of the gallery at one sample count: samples at
// x = 0 ... N-1 (spacing 1) and the names of its file and pictures.
struct GallerySignal
{
    QString fileName;       // e.g. "/gaussian_16.lore"
    QString pictureName;    // the picture shown with this sample count
    QString initialPicture; // the picture the gallery loads before choosing, or empty
    QVector<double> xs;
    QVector<double> ys;
};

// The eight prepared signals at `sampleCount` samples (16 or 32).
QVector<GallerySignal> gallerySignals(int sampleCount);

} // namespace Lore

#endif // LORE_GALLERYSIGNALS_H
