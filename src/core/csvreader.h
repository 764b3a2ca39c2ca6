#ifndef LORE_CSVREADER_H
#define LORE_CSVREADER_H

#include <QtGlobal>

#include <functional>

namespace Lore {

// How a CSV text was taken to be laid out.
struct CsvLayout
{
    enum class Separator { Semicolon, Tab, Comma };

    Separator separator = Separator::Semicolon;
    bool headerSkipped = false;
    int columns = 0; // 1 (values only) or 2 (x and y); 0 until a data line is read
};

// Reads the CSV that spreadsheets export: one or two columns of numbers.
//
// - The separator is the first of semicolon, tab and comma that the first
//   non-empty line holds. A first line with none of them starts a single
//   column, taken as semicolon separated.
// - With the semicolon a comma in a number is its decimal mark ("1,5").
// - The first non-empty line is a header, and skipped, when none of its
//   fields is a number and one of them holds a letter.
// - Every other line holds one number (its y; x counts 0, 1, 2, ...) or two
//   (x and y), as many as the first data line. Blanks around a field and
//   double quotes around it are left out; a separator inside quotes is part
//   of the field. Lines with empty fields only are skipped.
// - Numbers are written as in C: optional sign, digits, optional "."
//   fraction, optional exponent.
//
// Pure: no file, no locale, no shared state, so it may run on any thread.
class CsvReader
{
public:
    enum class Result {
        Read,    // every line was read
        BadLine, // line() could not be read
        Refused, // the row sink refused line()
        Stopped, // the progress report stopped the reading
    };

    // Takes a data row: x, y and its 1-based line; false stops the reading.
    using RowSink = std::function<bool(double x, double y, int line)>;
    // Told now and then how many bytes have been read, out of how many;
    // false stops the reading.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // The text from `begin` to `end`, which must outlive the reader.
    CsvReader(const char *begin, const char *end);

    // Reads the text, handing every data row to `sink` in order of lines.
    // `progress`, when given, is called about once per mebibyte.
    Result read(const RowSink &sink, const Progress &progress = {});

    const CsvLayout &layout() const { return m_layout; }
    // The line read() stopped at (1-based), 0 when it read everything.
    int line() const { return m_line; }
    // Whether the first non-empty line holds one of the separators.
    bool hasSeparator() const { return m_hasSeparator; }

private:
    enum class LineKind { Empty, Header, Data, Bad };

    LineKind readLine(const char *begin, const char *end, bool first, double &x, double &y);

    const char *m_begin;
    const char *m_end;
    CsvLayout m_layout;
    char m_separator = ';';
    bool m_hasSeparator = false;
    int m_line = 0;
    int m_rows = 0;
};

} // namespace Lore

#endif // LORE_CSVREADER_H
