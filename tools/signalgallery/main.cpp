// Writes the sixteen predefined signal files into the folder given as the only
// argument and draws the twenty-four gallery pictures beside them, each also
// at twice the pixels ("sinus_16@2x.png") for screens of device pixel ratio 2.
// Each file is written with Signal::save, read back with Signal::load and
// drawn by the program's own graph widget, so every picture shows exactly
// what loads.

#include "displaysignalwidget.h"
#include "gallerysignals.h"
#include "sampledsignal.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

namespace {

constexpr int pictureWidth = 200;  // px
constexpr int pictureHeight = 150; // px
constexpr int tickLabelSize = 9;   // px
constexpr int tickCount = 4;       // per axis, roughly
constexpr double sharpScale = 2.0; // device pixels per pixel of the @2x pictures

// At a quarter of the graph's usual size the tick labels need a smaller font
// and fewer ticks to stay apart; everything else is drawn as the program does.
void fitAxisToPicture(QCPAxis *axis)
{
    QFont font = axis->tickLabelFont();
    font.setPixelSize(tickLabelSize);
    axis->setTickLabelFont(font);
    axis->ticker()->setTickCount(tickCount);
}

// "name.png" becomes "name@2x.png".
QString sharpName(const QString &pictureName)
{
    QString name = pictureName;
    return name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
}

// The picture at `path` and, drawn at twice the pixels, at its @2x name.
bool drawPicture(Lore::Signal &signal, const QString &path)
{
    Lore::DisplaySignalWidget graph(Lore::GraphKind::Original, false);
    graph.applyDefaultTexts();
    graph.setData(&signal, false);
    QCustomPlot *plot = graph.customPlot();
    fitAxisToPicture(plot->xAxis);
    fitAxisToPicture(plot->yAxis);
    return plot->savePng(path, pictureWidth, pictureHeight)
           && plot->savePng(sharpName(path), pictureWidth, pictureHeight, sharpScale);
}

bool copyPicture(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

bool writeGallerySignal(const Lore::GallerySignal &entry, const QString &folder)
{
    const QString filePath = folder + entry.fileName;
    Lore::Signal written(entry.xs, entry.ys);
    Lore::Signal loaded;
    if (!written.save(filePath.toUtf8()) || !loaded.load(filePath.toUtf8()))
        return false;
    if (!drawPicture(loaded, folder + entry.pictureName))
        return false;
    if (entry.initialPicture.isEmpty())
        return true;
    return copyPicture(folder + entry.pictureName, folder + entry.initialPicture)
           && copyPicture(folder + sharpName(entry.pictureName),
                          folder + sharpName(entry.initialPicture));
}

} // namespace

int main(int argc, char *argv[])
{
    // Nothing is ever shown; draw without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QTextStream errors(stderr);
    if (argc != 2) {
        errors << "usage: lore_signalgallery <output folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int sampleCount : {16, 32}) {
        for (const Lore::GallerySignal &entry : Lore::gallerySignals(sampleCount)) {
            if (!writeGallerySignal(entry, folder)) {
                errors << "could not write " << folder << entry.fileName << " or its picture\n";
                return 1;
            }
        }
    }
    return 0;
}
