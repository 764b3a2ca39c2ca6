#include "exportcommands.h"

#include "atomicfilewrite.h"
#include "commandtexts.h"
#include "localizationnode.h"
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

// A name ending in "@2x.png", as double-density pictures are usually named,
// is written at twice the size whatever the dialog's choice.
int pictureScale(const QString &path, bool doubleSizeChosen)
{
    const bool doubled = doubleSizeChosen
        || QFileInfo(path).completeBaseName().endsWith(QLatin1String("@2x"), Qt::CaseInsensitive);
    return doubled ? 2 : 1;
}

} // namespace

ExportCommands::ExportCommands(QWidget *window, const SignalPipeline *pipeline,
                               std::function<PictureLayout()> views,
                               const Localization &localization, QObject *parent)
    : QObject(parent)
    , window(window)
    , pipeline(pipeline)
    , views(std::move(views))
    , localization(localization)
{
}

bool ExportCommands::writePicture(const QString &path, const PictureLayout &layout, int scale)
{
    const QByteArray bytes = encodePicture(layout, pictureFormatOf(path), scale);
    return !bytes.isEmpty() && writeFileAtomically(path, bytes) == FileWriteResult::Written;
}

void ExportCommands::exportPicture()
{
    savePicture(views(), exportPictureCaption);
}

void ExportCommands::saveViewPicture(const QWidget *view)
{
    for (const QVector<PicturePanel> &row : views()) {
        for (const PicturePanel &panel : row) {
            if (panel.view == view)
                savePicture({{panel}}, savePictureCaption);
        }
    }
}

// The caption is looked up when the command runs, in the language current then.
void ExportCommands::savePicture(const PictureLayout &layout,
                                 QString (*caption)(const LocalizationNode *fileDialogs))
{
    const std::unique_ptr<LocalizationNode> fileDialogs =
        mainWindowGroup(localization, "fileDialogs");
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    const QString title = caption(fileDialogs.get());
    const QStringList filters = pictureFilters(fileDialogs.get());
    const SaveFileChoice choice =
        SaveFileChoice::ask(window, title, filters, QString(), fileDialogs.get(), recent);
    if (choice.isEmpty())
        return;
    const QString &path = choice.path;
    if (pictureFormatOf(path) == PictureFormat::Unknown) {
        showWarning(window, title, noPictureFormatText(path, warnings.get()));
        return;
    }
    const bool doubleSizeChosen = choice.filter == filters.at(doubleSizePictureFilter);
    if (!writePicture(path, layout, pictureScale(path, doubleSizeChosen)))
        showWarning(window, title, exportFailureText(path, warnings.get()));
}

void ExportCommands::copyPicture()
{
    QGuiApplication::clipboard()->setImage(renderPicture(views(), 1));
}

void ExportCommands::exportSpectrum()
{
    const std::unique_ptr<LocalizationNode> fileDialogs =
        mainWindowGroup(localization, "fileDialogs");
    const QString caption = exportSpectrumCaption(fileDialogs.get());
    const SaveFileChoice choice = SaveFileChoice::ask(
        window, caption, {spectrumTableFilter(fileDialogs.get())}, QString(), fileDialogs.get(), recent);
    if (choice.isEmpty())
        return;
    const QString &path = choice.path;
    const QByteArray table = spectrumCsv(pipeline->magnitude(), pipeline->phase(), frequencyScale);
    if (writeFileAtomically(path, table) != FileWriteResult::Written)
        showWarning(window, caption, exportFailureText(path, warningTextsOf(localization).get()));
}

} // namespace Lore
