#ifndef LORE_SIGNALFILE_H
#define LORE_SIGNALFILE_H

#include "csvreader.h"
#include "samplemap.h"

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <limits>
#include <optional>

namespace Lore {

class Signal;

// The largest signal file that is read, in bytes (512 MiB). A file of ten
// million samples written at full precision takes about 400 MiB; anything
// larger could not be shown and analysed in memory anyway. Larger files are
// refused before any byte is read.
constexpr qint64 maxSignalFileBytes = qint64(512) * 1024 * 1024;

// Why a signal file was not read.
enum class SignalFileError {
    None,
    CannotOpen,     // no name, missing, unreadable, or a read error
    Folder,         // refused before reading
    NotRegularFile, // a device, a FIFO or a socket: refused before opening
    TooLarge,       // over maxSignalFileBytes: refused before reading
    BadLine,        // a line that is neither ignored nor a valid data line
    OutOfRange,     // a number that makes the period, the spacing, the value
                    // range or the spectrum's magnitude overflow
    Cancelled,      // stopped through a SignalFileProgress
};

struct SignalFileStatus
{
    SignalFileError error = SignalFileError::None;
    int line = 0; // 1-based line of BadLine and OutOfRange, else 0

    // A text that was read may still not hold what its writer meant; the
    // first line of each such kind, 1-based, or 0 when there is none:
    int trailingTextLine = 0;  // text after the two numbers ("0 1,5" reads as y = 1),
                               // other than a '#' comment
    int repeatedXLine = 0;     // an x an earlier line gave too; the later line's y is kept
    int unevenSpacingLine = 0; // a step to the x before that differs from the first step
                               // by more than unevenSpacingTolerance of it

    // Set when the text was read as CSV (see parseDataText), on failure too.
    std::optional<CsvLayout> csv;

    bool ok() const { return error == SignalFileError::None; }
    bool hasNotices() const
    {
        return trailingTextLine != 0 || repeatedXLine != 0 || unevenSpacingLine != 0;
    }
};

// How far (relative) a step between neighbouring x may stray from the first
// before the spacing counts as uneven.
constexpr double unevenSpacingTolerance = 1e-6;

// The samples of a signal text and the extremes of every y read, overwritten
// ones included.
struct SignalText
{
    SampleMap samples;
    double minValue = std::numeric_limits<double>::max();
    double maxValue = std::numeric_limits<double>::lowest();
};

// The sum of |y| over a file's data lines stays below this: no sum inside the
// transform, analysis or synthesis can then overflow, at any length a file
// within maxSignalFileBytes can hold (2^-64 of the largest double, about
// 9.7e288).
constexpr double maxSignalFileMagnitudeSum = std::numeric_limits<double>::max() / 18446744073709551616.0;

// Told now and then how many bytes of a text have been parsed, out of how
// many; returning false stops the work, which then fails with Cancelled.
using SignalFileProgress = std::function<bool(qint64 done, qint64 total)>;

// Parses a whole signal text held in memory. Pure: no file, no locale, no
// shared state, so it may run on any thread. On failure `text` holds the
// lines before the failed one. `progress`, when given, is called about once
// per mebibyte, on the parsing thread.
SignalFileStatus parseSignalText(const char *begin, const char *end, SignalText &text,
                                 const SignalFileProgress &progress = {});

// Parses a text as a signal text or, when it is none, as the CSV that
// spreadsheets export (see CsvReader), with the same checks of the values.
// A CSV text needs at least one data line. When neither reads, the failure
// told is the CSV one if the text's first line holds a CSV separator, and
// the signal text's otherwise.
SignalFileStatus parseDataText(const char *begin, const char *end, SignalText &text,
                               const SignalFileProgress &progress = {});

// Reads the regular file at `path` (UTF-8) whole into `content`, after the
// checks above; a FIFO or a device is never opened, so nothing blocks.
SignalFileStatus readSignalFile(const QByteArray &path, QByteArray &content);

// Reads and parses the file at `path` (signal text or CSV, see
// parseDataText) into `signal`, which is left as it was on any failure.
SignalFileStatus loadSignalFile(const QByteArray &path, Signal &signal,
                                const SignalFileProgress &progress = {});

} // namespace Lore

#endif // LORE_SIGNALFILE_H
