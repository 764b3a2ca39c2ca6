#include "exportcommands.h"

#include "atomicfilewrite.h"
#include "savefilechoice.h"
#include "signalpipeline.h"
#include "spectrumtable.h"
#include "warningtexts.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

namespace Lore {

namespace {

// The save dialog's choices; the second asks for a PNG at twice the size.
const char pngFilter[] = "PNG image (*.png)";
const char doublePngFilter[] = "PNG image, double size (*.png)";
const char svgFilter[] = "SVG drawing (*.svg)";
const char pdfFilter[] = "PDF document (*.pdf)";

// A name ending in "@2x.png", as double-density pictures are usually named,
// is written at twice the size whatever the dialog's choice.
int pictureScale(const QString &path, const QString &chosenFilter)
{
    const bool doubled = chosenFilter == QLatin1String(doublePngFilter)
        || QFileInfo(path).completeBaseName().endsWith(QLatin1String("@2x"), Qt::CaseInsensitive);
    return doubled ? 2 : 1;
}

} // namespace

ExportCommands::ExportCommands(QWidget *window, const SignalPipeline *pipeline,
                               std::function<PictureLayout()> views, QObject *parent)
    : QObject(parent)
    , window(window)
    , pipeline(pipeline)
    , views(std::move(views))
{
}

bool ExportCommands::writePicture(const QString &path, const PictureLayout &layout, int scale)
{
    const QByteArray bytes = encodePicture(layout, pictureFormatOf(path), scale);
    return !bytes.isEmpty() && writeFileAtomically(path, bytes) == FileWriteResult::Written;
}

void ExportCommands::exportPicture()
{
    savePicture(views(), tr("Export picture"));
}

void ExportCommands::saveViewPicture(const QWidget *view)
{
    for (const QVector<PicturePanel> &row : views()) {
        for (const PicturePanel &panel : row) {
            if (panel.view == view)
                savePicture({{panel}}, tr("Save picture"));
        }
    }
}

void ExportCommands::savePicture(const PictureLayout &layout, const QString &caption)
{
    const QStringList filters{QLatin1String(pngFilter), QLatin1String(doublePngFilter),
                              QLatin1String(svgFilter), QLatin1String(pdfFilter)};
    const SaveFileChoice choice = SaveFileChoice::ask(window, caption, filters, QString(), recent);
    if (choice.isEmpty())
        return;
    const QString &path = choice.path;
    if (pictureFormatOf(path) == PictureFormat::Unknown) {
        showWarning(window, caption,
                    tr("\"%1\" names no picture format: choose a name ending in .png, .svg or .pdf.")
                        .arg(QFileInfo(path).fileName()));
        return;
    }
    if (!writePicture(path, layout, pictureScale(path, choice.filter)))
        showWarning(window, caption, exportFailureText(path));
}

void ExportCommands::copyPicture()
{
    QGuiApplication::clipboard()->setImage(renderPicture(views(), 1));
}

void ExportCommands::exportSpectrum()
{
    const QString caption = tr("Export spectrum");
    const SaveFileChoice choice =
        SaveFileChoice::ask(window, caption, {QStringLiteral("CSV table (*.csv)")},
                            QString(), recent);
    if (choice.isEmpty())
        return;
    const QString &path = choice.path;
    const QByteArray table = spectrumCsv(pipeline->magnitude(), pipeline->phase());
    if (writeFileAtomically(path, table) != FileWriteResult::Written)
        showWarning(window, caption, exportFailureText(path));
}

} // namespace Lore
