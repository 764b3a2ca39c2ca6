/*
 * Turns CSV text in memory into rows of x and y in one forward pass. The constructor looks at the
 * first line that is not blank and fixes the separator, so hasSeparator() answers before read().
 * read() then cuts the text with lineEnd(), and readLine() splits, converts and classifies each
 * line; data rows go to the sink at once and are not stored. The row and column counts live in the
 * reader and read() does not reset them, so one reader serves one pass.
 */
#include "csvreader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace Lore {

namespace {

constexpr int maxFields = 2;

struct Field
{
    const char *begin;
    const char *end;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A letter of any script: ASCII letters and every byte of a UTF-8 sequence.
bool isLetter(char c)
{
    // Where char is signed, bytes from 0x80 up are negative, so the comparisons need the unsigned
    // value.
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0x80;
}

// The field without blanks around it, and without the double quotes around
// what is left.
Field trimmed(Field field)
{
    while (field.begin != field.end && isBlank(*field.begin))
        ++field.begin;
    while (field.end != field.begin && isBlank(field.end[-1]))
        --field.end;
    // Quotes go after the outer blanks, so blanks inside them stay and make a number unreadable. A
    // field of two quotes becomes empty, and a lone quote is kept.
    if (field.end - field.begin >= 2 && *field.begin == '"' && field.end[-1] == '"') {
        ++field.begin;
        --field.end;
    }
    return field;
}

bool isEmpty(const Field &field)
{
    return field.begin == field.end;
}

bool holdsLetter(const Field &field)
{
    return std::any_of(field.begin, field.end, isLetter);
}

// Splits a line at the separators outside double quotes, keeping the first
// maxFields fields; `count` gets the number of fields, and `filled` whether
// any field holds more than blanks.
void split(const char *begin, const char *end, char separator, Field (&fields)[maxFields],
           int &count, bool &filled)
{
    count = 0;
    filled = false;
    bool quoted = false;
    const char *start = begin;
    for (const char *p = begin;; ++p) {
        if (p != end && *p == '"')
            quoted = !quoted;
        if (p != end && (quoted || *p != separator))
            continue;
        const Field field = trimmed({start, p});
        filled = filled || !isEmpty(field);
        // Further fields are counted but not stored, so the caller must compare count with
        // maxFields before it walks the array.
        if (count < maxFields)
            fields[count] = field;
        ++count;
        if (p == end)
            return;
        start = p + 1;
    }
}

// A number in C syntax, the whole field; with `decimalComma` a comma stands
// for the point.
bool readNumber(const Field &field, bool decimalComma, double &value)
{
    std::string text(field.begin, field.end);
    if (decimalComma)
        std::replace(text.begin(), text.end(), ',', '.');
    const char *first = text.data();
    const char *last = first + text.size();
    // from_chars takes no '+'; a second sign after it is refused below.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+')
        ++first;
    const std::from_chars_result result = std::from_chars(first, last, value);
    // The whole field must be used up: with the semicolon separator "1,2,3" becomes "1.2.3" and
    // stops at the second point. from_chars also takes "inf" and "nan", which isfinite() refuses.
    return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

// The end of the line starting at `begin`, before a carriage return; `next`
// gets the start of the following line (beyond `end` after the last one).
const char *lineEnd(const char *begin, const char *end, const char *&next)
{
    const auto *newline =
        static_cast<const char *>(std::memchr(begin, '\n', std::size_t(end - begin)));
    const char *stop = newline ? newline : end;
    next = newline ? newline + 1 : end + 1;
    if (stop > begin && stop[-1] == '\r')
        --stop;
    return stop;
}

bool isBlankLine(const char *begin, const char *end)
{
    return std::all_of(begin, end, [](char c) { return isBlank(c) || c == '\r'; });
}

} // namespace

CsvReader::CsvReader(const char *begin, const char *end)
    : m_begin(begin)
    , m_end(end)
{
    // start may equal end: a text ending in a newline has one more, empty line, for which
    // lineEnd() sets next to end + 1, and that ends the loop.
    for (const char *start = begin; start <= end;) {
        const char *next;
        const char *stop = lineEnd(start, end, next);
        if (!isBlankLine(start, stop)) {
            // The order decides: "1,5;2,5" holds two candidates, and the semicolon must win for
            // the commas to be decimal marks.
            for (const char candidate : {';', '\t', ','}) {
                if (std::find(start, stop, candidate) != stop) {
                    m_separator = candidate;
                    m_hasSeparator = true;
                    break;
                }
            }
            break;
        }
        start = next;
    }
    m_layout.separator = m_separator == '\t'  ? CsvLayout::Separator::Tab
                         : m_separator == ',' ? CsvLayout::Separator::Comma
                                              : CsvLayout::Separator::Semicolon;
}

CsvReader::LineKind CsvReader::readLine(const char *begin, const char *end, bool first,
                                        double &x, double &y)
{
    Field fields[maxFields];
    int count = 0;
    bool filled = false;
    split(begin, end, m_separator, fields, count, filled);
    // Tested before the count, so ";;;" is skipped rather than Bad.
    if (!filled)
        return LineKind::Empty;
    if (count > maxFields)
        return LineKind::Bad;
    const bool decimalComma = m_separator == ';';
    double numbers[maxFields];
    int numbersRead = 0;
    for (int i = 0; i < count; ++i)
        numbersRead += readNumber(fields[i], decimalComma, numbers[i]) ? 1 : 0;
    // One readable number rules out a header: "t;5" as the first line is Bad.
    if (first && numbersRead == 0 && std::any_of(fields, fields + count, holdsLetter))
        return LineKind::Header;
    if (numbersRead != count || (m_layout.columns != 0 && count != m_layout.columns))
        return LineKind::Bad;
    m_layout.columns = count;
    // x counts data rows only, so a header or empty lines leave no gap.
    x = count == 1 ? double(m_rows) : numbers[0];
    y = numbers[count - 1];
    ++m_rows;
    return LineKind::Data;
}

CsvReader::Result CsvReader::read(const RowSink &sink, const Progress &progress)
{
    constexpr qint64 progressStep = 1 << 20;
    const qint64 total = m_end - m_begin;
    const char *nextReport = m_begin;
    bool first = true;
    int lineNumber = 0;
    for (const char *start = m_begin; start <= m_end;) {
        if (progress && start >= nextReport) {
            if (!progress(start - m_begin, total))
                return Result::Stopped;
            // Capped at m_end + 1, so the pointer goes no further past the text. A text under a
            // mebibyte reports only at its start and after the loop.
            nextReport = start + std::min<qint64>(progressStep, m_end - start + 1);
        }
        ++lineNumber;
        const char *next;
        const char *stop = lineEnd(start, m_end, next);
        double x = 0;
        double y = 0;
        const LineKind kind = readLine(start, stop, first, x, y);
        start = next;
        if (kind == LineKind::Empty)
            continue;
        // Set before the line is judged, so line() names it on BadLine and Refused; skipped empty
        // lines count in the number.
        m_line = lineNumber;
        if (kind == LineKind::Bad)
            return Result::BadLine;
        if (kind == LineKind::Header)
            m_layout.headerSkipped = true;
        else if (!sink(x, y, lineNumber))
            return Result::Refused;
        first = false;
    }
    m_line = 0;
    if (progress && !progress(total, total))
        return Result::Stopped;
    return Result::Read;
}

} // namespace Lore
