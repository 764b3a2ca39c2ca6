/*
 * Builds the localized wording for the window's file dialogs, export titles and sound messages.
 * Callers first fetch a text group by name with the lookup below, keep it alive through the
 * returned owning pointer, and pass it raw to the text builders. Those hold no state: each pairs a
 * key with a built-in English form, which stands in when the group is null or lacks the key. Lists
 * of file types have a fixed order that callers may index.
 */
#include "commandtexts.h"

#include "fallbacktext.h"
#include "localization.h"
#include "localizationnode.h"

#include <QDir>

namespace Lore {

std::unique_ptr<LocalizationNode> mainWindowGroup(const Localization &localization,
                                                  const char *name)
{
    // A missing language or a missing window ends the chain in null, which the text builders
    // accept, so callers need no check of their own.
    const LocalizationNode *language = localization.currentLanguage();
    const std::unique_ptr<LocalizationNode> window =
        language ? language->findWindow(QStringLiteral("MainWindow")) : nullptr;
    return window ? window->findUIElement(QString::fromLatin1(name)) : nullptr;
}

QStringList signalFileFilters(const LocalizationNode *fileDialogs)
{
    return {groupText(fileDialogs, "signalFiles", "Signal files (*.lore)"),
            groupText(fileDialogs, "allFiles", "All files (*)")};
}

// The patterns are the program's own, the same in every language.
QStringList openFileFilters(const QStringList &soundPatterns, const LocalizationNode *fileDialogs)
{
    const QStringList signalPatterns{QStringLiteral("*.lore")};
    const QStringList csvPatterns{QStringLiteral("*.csv"), QStringLiteral("*.tsv")};
    const QString separator = QStringLiteral(" ");
    // With soundPatterns holding only "*.wav", the first entry reads "All supported files (*.lore
    // *.csv *.tsv *.wav)". A translation has to keep its %1, or the patterns have no place to go.
    return {groupText(fileDialogs, "supportedFiles", "All supported files (%1)")
                .arg((signalPatterns + csvPatterns + soundPatterns).join(separator)),
            groupText(fileDialogs, "signalFiles", "Signal files (*.lore)"),
            groupText(fileDialogs, "csvData", "CSV data (*.csv *.tsv)"),
            groupText(fileDialogs, "soundFiles", "Sound files (%1)")
                .arg(soundPatterns.join(separator)),
            groupText(fileDialogs, "allFiles", "All files (*)")};
}

QString exportPictureCaption(const LocalizationNode *fileDialogs)
{
    return groupText(fileDialogs, "exportPicture", "Export picture");
}

QString savePictureCaption(const LocalizationNode *fileDialogs)
{
    return groupText(fileDialogs, "savePicture", "Save picture");
}

QString exportSpectrumCaption(const LocalizationNode *fileDialogs)
{
    return groupText(fileDialogs, "exportSpectrum", "Export spectrum");
}

QString exportSoundCaption(const LocalizationNode *fileDialogs)
{
    return groupText(fileDialogs, "exportSound", "Export sound");
}

QStringList pictureFilters(const LocalizationNode *fileDialogs)
{
    // The double-size entry must stay at index doubleSizePictureFilter (1). The picture export
    // compares the chosen text with that entry, so a translation must also keep the two PNG texts
    // different.
    return {groupText(fileDialogs, "pngImage", "PNG image (*.png)"),
            groupText(fileDialogs, "pngImageDoubleSize", "PNG image, double size (*.png)"),
            groupText(fileDialogs, "svgDrawing", "SVG drawing (*.svg)"),
            groupText(fileDialogs, "pdfDocument", "PDF document (*.pdf)")};
}

QString spectrumTableFilter(const LocalizationNode *fileDialogs)
{
    return groupText(fileDialogs, "csvTable", "CSV table (*.csv)");
}

QStringList soundFileFilters(const LocalizationNode *fileDialogs)
{
    // The float entry must stay at index floatSoundFilter (1) and differ in wording from the
    // first, since the sound export tells the encodings apart by this text.
    return {groupText(fileDialogs, "wavSound", "WAV sound (*.wav)"),
            groupText(fileDialogs, "wavSoundFloat", "WAV sound, 32-bit float (*.wav)")};
}

QString replaceQuestionText(const QString &path, const LocalizationNode *fileDialogs)
{
    return groupText(fileDialogs, "replaceQuestion",
                     "\"%1\" already exists. Do you want to replace it?")
        .arg(QDir::toNativeSeparators(path));
}

QString noSoundDeviceText(const LocalizationNode *sound)
{
    return groupText(sound, "noDevice", "No audio output device: the sound cannot be played.");
}

QString soundDeviceFailedText(const LocalizationNode *sound)
{
    return groupText(sound, "deviceFailed", "The audio output could not be started.");
}

} // namespace Lore
