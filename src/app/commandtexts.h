#ifndef LORE_COMMANDTEXTS_H
#define LORE_COMMANDTEXTS_H

#include <QString>
#include <QStringList>

#include <memory>

namespace Lore {

class Localization;
class LocalizationNode;

// The current language's group `name` of the main window ("warnings",
// "fileDialogs", "sound"), or null when no language is current or it has none.
std::unique_ptr<LocalizationNode> mainWindowGroup(const Localization &localization,
                                                  const char *name);

// The texts of the file dialogs. `fileDialogs` is the current language's
// "fileDialogs" group of the main window (null when there is none); each text
// falls back to its built-in English form where the group gives none. A file
// type keeps its pattern, such as "(*.lore)", in every language: the save
// dialog takes the suffix it adds from there.

// The file types of File > Save: signal files, then all files.
QStringList signalFileFilters(const LocalizationNode *fileDialogs = nullptr);
// The file types of File > Open: every kind it opens, signal files, CSV data,
// sound files (of `soundPatterns`, such as "*.wav"), then all files.
QStringList openFileFilters(const QStringList &soundPatterns,
                            const LocalizationNode *fileDialogs = nullptr);

// The captions of the export commands: their save dialog's title (followed
// by "...") and the title of their warnings.
QString exportPictureCaption(const LocalizationNode *fileDialogs = nullptr);
QString savePictureCaption(const LocalizationNode *fileDialogs = nullptr);
QString exportSpectrumCaption(const LocalizationNode *fileDialogs = nullptr);
QString exportSoundCaption(const LocalizationNode *fileDialogs = nullptr);

// The picture types in the order offered: PNG, PNG at twice the size
// (pictureFilters().at(doubleSizePictureFilter)), SVG and PDF.
constexpr int doubleSizePictureFilter = 1;
QStringList pictureFilters(const LocalizationNode *fileDialogs = nullptr);
QString spectrumTableFilter(const LocalizationNode *fileDialogs = nullptr);
// The sound types in the order offered: WAV with 16-bit samples, and WAV
// with 32-bit floating-point samples (soundFileFilters().at(floatSoundFilter)).
constexpr int floatSoundFilter = 1;
QStringList soundFileFilters(const LocalizationNode *fileDialogs = nullptr);

// The question before a save replaces the file at `path`.
QString replaceQuestionText(const QString &path, const LocalizationNode *fileDialogs = nullptr);

// The status-bar messages of the Sound menu when the sound cannot be played.
// `sound` is the current language's "sound" group of the main window, or null.
QString noSoundDeviceText(const LocalizationNode *sound = nullptr);
QString soundDeviceFailedText(const LocalizationNode *sound = nullptr);

} // namespace Lore

#endif // LORE_COMMANDTEXTS_H
