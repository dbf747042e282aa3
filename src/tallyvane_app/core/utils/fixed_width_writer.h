#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>

// Writes the lines of a fixed-width export file field by field straight into the
// file's UTF-8 bytes, so a file of many thousand lines makes no text per field or per
// line. Widths and cuts count characters (code points), so a cut never splits a pair of
// surrogates; control characters (CR, LF, tab, ...) become blanks so a record stays on
// one line. Fill characters are ASCII.
class FixedWidthWriter
{
public:
    // What a field may write past its end and a line past the bytes it holds: the
    // room an array given to the writer should have beyond its lines.
    static constexpr qsizetype shortFill = 32;

    // Appends to bytes, which holds what was written once the writer is gone.
    explicit FixedWidthWriter(QByteArray &bytes);
    ~FixedWidthWriter();
    FixedWidthWriter(const FixedWidthWriter &) = delete;
    FixedWidthWriter &operator=(const FixedWidthWriter &) = delete;

    // The fields below are written inline as printable ASCII, one byte a unit, which
    // they nearly always are: a line costs a few hundred instructions and no call per
    // field. A text with a control character or a unit past ASCII is written again
    // over its bytes by the general rules, its characters counted, cleaned and
    // encoded, out of line.

    // Padded on the left to width; a longer value is kept whole. Answers the value's
    // characters.
    qsizetype padLeft(QStringView value, int width, char fill)
    {
        const qsizetype pad = std::max<qsizetype>(0, width - value.size());
        char *out = filledRoom(pad + value.size(), fill);
        if (!copyAscii(out + pad, value))
            return padLeftCleaned(value, width, fill);
        m_out = out + pad + value.size();
        return value.size();
    }
    // The same for an ASCII text the caller made (a number).
    qsizetype padLeft(QByteArrayView ascii, int width, char fill)
    {
        const qsizetype pad = std::max<qsizetype>(0, width - ascii.size());
        char *out = filledRoom(pad + ascii.size(), fill);
        std::memcpy(out + pad, ascii.data(), ascii.size());
        m_out = out + pad + ascii.size();
        return ascii.size();
    }
    // Padded on the left to width; a longer value keeps only its last width characters.
    void padLeftKeepLast(QStringView value, int width, char fill)
    {
        // The last width units, when ASCII, are the last width characters.
        const QStringView last = value.last(std::min<qsizetype>(width, value.size()));
        const qsizetype pad = width - last.size();
        char *out = filledRoom(width, fill);
        if (!copyAscii(out + pad, last)) {
            padLeftKeepLastCleaned(value, width, fill);
            return;
        }
        m_out = out + width;
    }
    // Padded on the right with blanks to width, then cut to width.
    void padRightCut(QStringView value, int width)
    {
        // The first width units, when ASCII, are the first width characters.
        const QStringView first = value.first(std::min<qsizetype>(width, value.size()));
        char *out = filledRoom(width, ' ');
        if (!copyAscii(out, first)) {
            padRightCutCleaned(value, width);
            return;
        }
        m_out = out + width;
    }
    // The value as QString::number(value, 'f', 1) writes it, padded on the left to
    // width. Answers the text's characters.
    qsizetype padLeftOneDecimal(double value, int width, char fill);
    void blanks(int count) { m_out = filledRoom(count, ' ') + count; }
    // ASCII text as it stands.
    void ascii(QByteArrayView text)
    {
        char *out = room(text.size());
        std::memcpy(out, text.data(), text.size());
        m_out = out + text.size();
    }
    // "ddMMyyyyHHmmss" of the time's own date and clock time, converted by nobody.
    void localStamp(const QDateTime &time);
    // "ddMMyyyyHHmmss" of a wall clock given as milliseconds of a UTC clock.
    void wallStamp(qint64 wallMs);

    // Throws std::length_error, naming what, when the line written since the last
    // line feed does not hold exactly expected characters.
    void checkLine(qsizetype expected, const char *what) const
    {
        // An ASCII line has a byte per character.
        if (!m_lineAscii || m_out - m_lineStart != expected)
            checkCharacters(expected, what);
    }
    // Ends the line with a line feed; what follows is the next line.
    void lineFeed()
    {
        char *out = room(1);
        *out = '\n';
        m_out = out + 1;
        m_lineStart = m_out;
        m_lineAscii = true;
    }

    // Characters (code points) of a text.
    static qsizetype characterCount(QStringView text);

private:
    // Room for bytes more at the end of what was written. Plain pointers, so that a
    // field asks nothing of QByteArray (a detach check, a size) until the room runs out.
    char *room(qsizetype bytes)
    {
        if (m_end - m_out < bytes)
            grow(bytes);
        return m_out;
    }
    void grow(qsizetype bytes);
    // Points the writer into m_bytes after it was resized.
    void pointInto(qsizetype written, qsizetype lineStart);
    // Room for bytes more, the first of them filled with c: a field's fill is a few
    // bytes, and a fill of a fixed size is a few stores where one of the field's own
    // size is a call. What the fill lays past the field is room the next one writes.
    char *filledRoom(qsizetype bytes, char c)
    {
        char *out = room(std::max(bytes, shortFill));
        if (bytes <= shortFill)
            std::memset(out, c, shortFill);
        else
            std::memset(out, c, bytes);
        return out;
    }
    void append(QByteArrayView utf8);
    void fill(char c, qsizetype count);
    // Copies text to out, a byte a unit, and answers whether it was all printable
    // ASCII. One pass, no branch a unit: the farthest unit from the blank is kept, a
    // control character below the blank wrapping round to the top.
    static bool copyAscii(char *out, QStringView text)
    {
        char16_t farthest = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            farthest = std::max(farthest, static_cast<char16_t>(unit - u' '));
            out[i] = static_cast<char>(unit);
        }
        return farthest <= u'~' - u' ';
    }
    qsizetype padLeftCleaned(QStringView value, int width, char fill);
    void padLeftKeepLastCleaned(QStringView value, int width, char fill);
    void padRightCutCleaned(QStringView value, int width);
    // A text that is not all printable ASCII, control characters as blanks.
    void appendCleaned(QStringView value);
    void checkCharacters(qsizetype expected, const char *what) const;
    void date(const QDate &date);
    // "HHmmss" of the seconds since midnight.
    void writeClock(int second);

    QByteArray &m_bytes;
    // m_bytes is kept longer while the writer works: [m_begin, m_out) was written, the
    // rest up to m_end is room. Null while the array holds nothing.
    char *m_begin = nullptr;
    char *m_out = nullptr;
    char *m_end = nullptr;
    // Where the line since the last line feed starts.
    char *m_lineStart = nullptr;
    // Every byte of the line is ASCII, so its bytes are its characters.
    bool m_lineAscii = true;
};

namespace FixedWidthLines {

// The lines of rows run together in one array: writeLine(writer, row, index) writes the
// line of the row at index and what goes between lines.
template<typename Rows, typename WriteLine>
QByteArray toBytes(const Rows &rows, qsizetype bytesPerLine, WriteLine writeLine)
{
    QByteArray bytes;
    bytes.reserve(rows.size() * bytesPerLine + FixedWidthWriter::shortFill);
    {
        // Gone before bytes is handed out: it trims the room it kept.
        FixedWidthWriter writer(bytes);
        for (qsizetype i = 0; i < rows.size(); ++i)
            writeLine(writer, rows[i], i);
    }
    return bytes;
}

} // namespace FixedWidthLines
