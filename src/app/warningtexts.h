#ifndef LORE_WARNINGTEXTS_H
#define LORE_WARNINGTEXTS_H

#include <QString>

#include <memory>

class QWidget;

namespace Lore {

class Localization;
class LocalizationNode;
struct CsvLayout;
struct SignalFileStatus;
struct SoundFileStatus;

// The current language's "warnings" group of the main window, or null when
// no language is current or it has none.
std::unique_ptr<LocalizationNode> warningTextsOf(const Localization &localization);

// The warnings of the File commands. `warnings` is the current language's
// "warnings" group of the main window (null when there is none); each text
// falls back to its built-in English form where the group gives none.

// The captions of File > Open / File > Save: the title of their warnings and,
// followed by "...", of their file dialog.
QString openWarningTitle(const LocalizationNode *warnings = nullptr);
QString saveWarningTitle(const LocalizationNode *warnings = nullptr);
// ... and of File > Save original as.
QString saveOriginalTitle(const LocalizationNode *warnings = nullptr);

// The warning for a file that did not load as a signal: it names the file and
// says why: not opened, a folder, not a regular file, too large, or the first
// line that could not be read (with the format a line takes) or holds a value
// out of range; in the words of CSV for a text read as CSV.
QString openFailureText(const QString &path, const SignalFileStatus &status,
                        const LocalizationNode *warnings = nullptr);

// The warning for a file that loaded but may not hold what its writer meant:
// one line for each kind of notice the status names, or an empty text when it
// names none.
QString openNoticesText(const QString &path, const SignalFileStatus &status,
                        const LocalizationNode *warnings = nullptr);

// The status-bar notice of a CSV file opened: what was assumed of it, such
// as "CSV, semicolon separated, header skipped, 1 column".
QString csvLayoutText(const CsvLayout &layout, const LocalizationNode *warnings = nullptr);

// The warning for a file that did not load as sound: it names the file and
// says why, in libsndfile's words where libsndfile refused it.
QString soundFailureText(const QString &path, const SoundFileStatus &status,
                         const LocalizationNode *warnings = nullptr);

// The status-bar notice for a sound of which only the first part was read.
QString soundShortenedText(const QString &path, const SoundFileStatus &status,
                           const LocalizationNode *warnings = nullptr);

// The progress dialog's label while `path` is read, and its button.
QString openingFileText(const QString &path, const LocalizationNode *warnings = nullptr);
QString cancelOpeningText(const LocalizationNode *warnings = nullptr);
// Its label while a long signal is analysed (the button is the same).
QString analysingSignalText(const LocalizationNode *warnings = nullptr);

// The warning for a signal that could not be written to `path`, with the
// reason the file system gives for it.
QString saveFailureText(const QString &path, const LocalizationNode *warnings = nullptr);
// The same for the original signal.
QString saveOriginalFailureText(const QString &path, const LocalizationNode *warnings = nullptr);

// The warning for an exported file that could not be written to `path`,
// with the reason the file system gives for it.
QString exportFailureText(const QString &path, const LocalizationNode *warnings = nullptr);

// The warning for a picture export to `path`, whose suffix names no picture
// format.
QString noPictureFormatText(const QString &path, const LocalizationNode *warnings = nullptr);

// The status-bar notice that a folder named in the settings is gone and the
// program's own is used instead.
QString settingsFolderMissingText(const LocalizationNode *warnings = nullptr);

// Shows a warning box over `parent`: window-modal and without a nested event
// loop, so the window keeps running its own and the box closes itself when
// dismissed.
void showWarning(QWidget *parent, const QString &title, const QString &text);

} // namespace Lore

#endif // LORE_WARNINGTEXTS_H
