/*
 * Words the outcomes of opening, saving and exporting files as sentences for the user, and shows a
 * warning without blocking the program. The functions that build a text pass an element name and
 * an English sentence to text(), then fill the placeholders, so translated and built-in wording
 * take the same path. A failed load is explained from the status its reader left; a failed write
 * has no status here, so writeFailureReason() asks the file system instead. Nothing is kept
 * between calls.
 */
#include "warningtexts.h"

#include "commandtexts.h"
#include "csvreader.h"
#include "fallbacktext.h"
#include "localizationnode.h"
#include "signalfile.h"
#include "soundfilereader.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace Lore {

namespace {

// The text of the UIElement `name` in `warnings`, or the built-in `english`.
QString text(const LocalizationNode *warnings, const char *name, const char *english)
{
    // A null group is passed on unchecked, so the fall-back to English rests on groupText(). The
    // result still holds its %1, %2 and so on; filling them is up to the caller.
    return groupText(warnings, name, english);
}

// Why nothing could be written to `path`, as far as the file system tells.
QString writeFailureReason(const QString &path, const LocalizationNode *warnings)
{
    // Runs after the write has failed, so it describes the file system as it is now. The first
    // test that holds decides, which makes their order matter.
    const QFileInfo file(path);
    // Must come before the next test: a folder exists and is not a file either, so it would be
    // called a device or a pipe.
    if (file.isDir())
        return text(warnings, "saveIsFolder", "It is a folder.");
    // exists() is needed because isFile() is also false for a name that is not there yet; a new
    // file would otherwise count as a device.
    if (file.exists() && !file.isFile())
        return text(warnings, "saveNotRegularFile",
                    "It is not a regular file but a device or a pipe.");
    // absolutePath() leaves out the file name: "/data/out/a.txt" gives "/data/out". A relative
    // path is taken from the current directory.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return text(warnings, "saveNoFolder", "The folder does not exist.");
    // Overwriting depends on the file's own permission, creating on that of the folder, so only
    // the one that applies is asked.
    if (file.exists() ? !file.isWritable() : !folder.isWritable())
        return text(warnings, "savePermission", "Permission denied.");
    // Reached when nothing above explains the failure, as with a full disk.
    return text(warnings, "saveWriteFailed", "The file could not be written.");
}

// Why a text read as CSV did not open: its first bad line, with the form CSV
// takes here, or a value out of range; null for the other failures.
QString csvFailureText(const QString &shownPath, const SignalFileStatus &status,
                       const LocalizationNode *warnings)
{
    // The arg() that fills several placeholders at once takes strings only, so the number is
    // converted first.
    const QString line = QString::number(status.line);
    if (status.error == SignalFileError::BadLine) {
        return text(warnings, "csvBadLine", "\"%1\" could not be read as CSV: line %2 is not valid.")
                   .arg(shownPath, line)
               + QLatin1Char(' ')
               + text(warnings, "csvFormatHint",
                      "CSV: one column of values or two of x and y, separated by commas, "
                      "semicolons or tabs; one header line at most.");
    }
    if (status.error == SignalFileError::OutOfRange) {
        return text(warnings, "csvOutOfRange",
                    "\"%1\" could not be read as CSV: a value on line %2 is out of range.")
            .arg(shownPath, line);
    }
    // Null rather than a sentence tells openFailureText() to go on to its general wording.
    return QString();
}

} // namespace

std::unique_ptr<LocalizationNode> warningTextsOf(const Localization &localization)
{
    // The caller owns the node. The other functions only borrow it as a raw pointer, so it has to
    // outlive their calls.
    return mainWindowGroup(localization, "warnings");
}

QString openWarningTitle(const LocalizationNode *warnings)
{
    return text(warnings, "openTitle", "Open signal");
}

QString saveWarningTitle(const LocalizationNode *warnings)
{
    return text(warnings, "saveTitle", "Save Filtered Signal");
}

QString saveOriginalTitle(const LocalizationNode *warnings)
{
    return text(warnings, "saveOriginalTitle", "Save Original Signal");
}

QString openFailureText(const QString &path, const SignalFileStatus &status,
                        const LocalizationNode *warnings)
{
    // Both numbers go in with the path in one arg() call, so that a "%2" in
    // the path stays as it is.
    const QString shownPath = QDir::toNativeSeparators(path);
    // Only a bad line and a value out of range have a CSV wording. A CSV file that is too large,
    // say, gets null here and its sentence from the switch below.
    if (status.csv) {
        const QString csvText = csvFailureText(shownPath, status, warnings);
        if (!csvText.isNull())
            return csvText;
    }
    // There is no default label, so a compiler can warn when an error is added to the enum without
    // a text.
    switch (status.error) {
    case SignalFileError::BadLine:
        return text(warnings, "badLine", "\"%1\" is not a signal file: line %2 could not be read.")
                   .arg(shownPath, QString::number(status.line))
               + QLatin1Char(' ')
               + text(warnings, "formatHint",
                      "Each line: x and y, separated by blanks; decimal point.");
    case SignalFileError::OutOfRange:
        return text(warnings, "outOfRange",
                    "\"%1\" is not a signal file: a value on line %2 is out of range.")
            .arg(shownPath, QString::number(status.line));
    case SignalFileError::Folder:
        return text(warnings, "openIsFolder", "\"%1\" is a folder, not a signal file.")
            .arg(shownPath);
    case SignalFileError::NotRegularFile:
        return text(warnings, "openNotRegularFile",
                    "\"%1\" is not a regular file but a device or a pipe; only regular files "
                    "are opened.")
            .arg(shownPath);
    // The figure is worked out from the limit itself, so the sentence follows a change of it:
    // 67108864 bytes would show as 64.
    case SignalFileError::TooLarge:
        return text(warnings, "tooLarge",
                    "\"%1\" is larger than %2 MiB, the largest signal file that is opened.")
            .arg(shownPath, QString::number(maxSignalFileBytes / (1024 * 1024)));
    // None and Cancelled are no failures to open, but a status with either would still get the
    // general sentence below.
    case SignalFileError::None:
    case SignalFileError::CannotOpen:
    case SignalFileError::Cancelled:
        break;
    }
    return text(warnings, "cannotOpen", "\"%1\" could not be opened.").arg(shownPath);
}

QString openNoticesText(const QString &path, const SignalFileStatus &status,
                        const LocalizationNode *warnings)
{
    if (!status.hasNotices())
        return QString();
    // The heading names the file; the notices follow it, one to a line.
    QStringList lines{text(warnings, "openNotices",
                           "\"%1\" was opened, but it may not hold what was meant:")
                          .arg(QDir::toNativeSeparators(path))};
    const auto addNotice = [&lines, warnings](int line, const char *name, const char *english) {
        if (line != 0)
            lines << text(warnings, name, english).arg(line);
    };
    addNotice(status.trailingTextLine, "trailingText",
              "Line %1 has text after its two numbers, which was left out (numbers take a "
              "decimal point).");
    addNotice(status.repeatedXLine, "repeatedX",
              "Line %1 gives an x that an earlier line gave too; the later value was kept.");
    addNotice(status.unevenSpacingLine, "unevenSpacing",
              "The x values are not evenly spaced (line %1); the spectrum takes them as evenly "
              "spaced.");
    return lines.join(QLatin1Char('\n'));
}

QString csvLayoutText(const CsvLayout &layout, const LocalizationNode *warnings)
{
    // The parts are collected in a fixed order and joined at the end, so one left out leaves no
    // stray comma: tabs, no header and two columns give "CSV, tab separated, 2 columns".
    QStringList parts{text(warnings, "csvRead", "CSV")};
    switch (layout.separator) {
    case CsvLayout::Separator::Semicolon:
        parts << text(warnings, "csvSemicolon", "semicolon separated");
        break;
    case CsvLayout::Separator::Tab: parts << text(warnings, "csvTab", "tab separated"); break;
    case CsvLayout::Separator::Comma: parts << text(warnings, "csvComma", "comma separated"); break;
    }
    if (layout.headerSkipped)
        parts << text(warnings, "csvHeaderSkipped", "header skipped");
    // Any count but 1 is worded as two columns, so this relies on the layout holding 1 or 2.
    parts << (layout.columns == 1 ? text(warnings, "csvOneColumn", "1 column")
                                  : text(warnings, "csvTwoColumns", "2 columns"));
    return parts.join(QStringLiteral(", "));
}

QString soundFailureText(const QString &path, const SoundFileStatus &status,
                         const LocalizationNode *warnings)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    switch (status.error) {
    case SoundFileError::NoFrames:
        return text(warnings, "soundNoFrames", "\"%1\" holds no sound: it has no samples.")
            .arg(shownPath);
    // The status counts frames, which the sentence calls samples: 1000 frames read of 4000 gives
    // "ends after 1000 of the 4000 samples".
    case SoundFileError::EndsEarly:
        return text(warnings, "soundEndsEarly",
                    "\"%1\" ends after %2 of the %3 samples it announces: it is cut short or "
                    "damaged.")
            .arg(shownPath, QString::number(status.framesRead),
                 QString::number(status.fileFrames));
    case SoundFileError::BadValue:
        return text(warnings, "soundBadValue",
                    "\"%1\" holds samples that are not finite numbers.")
            .arg(shownPath);
    // These three share the general sentence, the only one that quotes status.reason.
    case SoundFileError::None:
    case SoundFileError::Unreadable:
    case SoundFileError::Cancelled:
        break;
    }
    // libsndfile tells its reasons in English only.
    return text(warnings, "soundUnreadable", "\"%1\" could not be read as sound: %2")
        .arg(shownPath, status.reason);
}

QString soundShortenedText(const QString &path, const SoundFileStatus &status,
                           const LocalizationNode *warnings)
{
    // Arguments are matched by number, not by place in the sentence: the name is %1 although it
    // comes last, and a translation may order the three as it likes.
    return text(warnings, "soundShortened",
                "Only the first %2 of the %3 samples of \"%1\" were opened, the most a signal "
                "may hold.")
        .arg(QFileInfo(path).fileName(), QString::number(status.framesRead),
             QString::number(status.fileFrames));
}

QString saveFailureText(const QString &path, const LocalizationNode *warnings)
{
    // The reason is looked up while the text is built, so call this straight after the failed
    // attempt, before the file or its folder can change.
    return text(warnings, "saveFailed", "The filtered signal could not be saved to \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), writeFailureReason(path, warnings));
}

QString saveOriginalFailureText(const QString &path, const LocalizationNode *warnings)
{
    return text(warnings, "saveOriginalFailed",
                "The original signal could not be saved to \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), writeFailureReason(path, warnings));
}

QString exportFailureText(const QString &path, const LocalizationNode *warnings)
{
    return text(warnings, "exportFailed", "\"%1\" could not be written. %2")
        .arg(QDir::toNativeSeparators(path), writeFailureReason(path, warnings));
}

QString noPictureFormatText(const QString &path, const LocalizationNode *warnings)
{
    // Shows the name without its folder: "/data/plot.xyz" appears as "plot.xyz".
    return text(warnings, "noPictureFormat",
                "\"%1\" names no picture format: choose a name ending in .png, .svg or .pdf.")
        .arg(QFileInfo(path).fileName());
}

QString openingFileText(const QString &path, const LocalizationNode *warnings)
{
    return text(warnings, "openingFile", "Opening \"%1\"...").arg(QFileInfo(path).fileName());
}

QString cancelOpeningText(const LocalizationNode *warnings)
{
    return text(warnings, "cancelOpening", "Cancel");
}

QString analysingSignalText(const LocalizationNode *warnings)
{
    return text(warnings, "analysingSignal", "Analysing the signal...");
}

QString settingsFolderMissingText(const LocalizationNode *warnings)
{
    return text(warnings, "settingsFolderMissing",
                "A folder in the settings no longer exists; Wavelore uses its own instead.");
}

void showWarning(QWidget *parent, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    // Nobody keeps a pointer to the box, so it has to delete itself; otherwise each warning would
    // stay in memory until the parent goes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // Returns at once, with the box still on screen. Code after a call of showWarning() must not
    // assume that the user has read or closed it.
    box->open();
}

} // namespace Lore
