/*
 * Appends the fields of a fixed-width line as UTF-8 bytes. Text is measured and cut in code
 * points, padded, and passed through appendCleaned to put; since each control character becomes
 * exactly one blank, widths counted before cleaning still hold. Numbers, dates and stamps are
 * built from appendDigits. Once a line is complete, requireLength can check its total in
 * characters, not bytes.
 */
#include "core/utils/fixed_width.h"

#include "core/utils/iso_date_time.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace FixedWidth {

namespace {
bool breaksLine(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) // the common case, without the category table
        return u < 0x20 || u == 0x7f;
    // The line and paragraph separators have categories of their own, so the control test alone
    // would let them through.
    return c.category() == QChar::Other_Control || u == QChar::LineSeparator || u == QChar::ParagraphSeparator;
}

void put(QByteArray &line, QStringView text)
{
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; })) {
        line.append(text.toUtf8());
        return;
    }
    // ASCII: one byte per character, without the codec.
    const qsizetype from = line.size();
    // Resized before data() is asked for, because growing may move the bytes.
    line.resize(from + text.size());
    char *out = line.data() + from;
    for (const QChar c : text)
        *out++ = static_cast<char>(c.unicode());
}

void appendCleaned(QByteArray &line, QStringView value)
{
    if (std::none_of(value.cbegin(), value.cend(), breaksLine)) {
        put(line, value);
        return;
    }
    // Only a text that needs cleaning pays for a copy; the view itself can't be written to.
    QString cleaned = value.toString();
    for (QChar &c : cleaned) {
        if (breaksLine(c))
            c = QLatin1Char(' ');
    }
    put(line, cleaned);
}

// Widths and cuts count characters (code points), so a cut never splits a pair of
// surrogates into a "?" in the file.
qsizetype codePoints(QStringView text)
{
    // Starts from the UTF-16 units and takes one off per surrogate pair: a letter and an emoji are
    // 3 units, 2 characters. A lone surrogate counts as one, as in the two cuts below.
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            --count;
    }
    return count;
}

QStringView firstCodePoints(QStringView text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype taken = 0; end < text.size() && taken < count; ++taken) {
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.first(end);
}

QStringView lastCodePoints(QStringView text, qsizetype count)
{
    // Walks back from the end, so only the kept characters are visited. A count of zero or less
    // gives an empty view.
    qsizetype begin = text.size();
    for (qsizetype taken = 0; begin > 0 && taken < count; ++taken) {
        const bool pair = text[begin - 1].isLowSurrogate() && begin >= 2 && text[begin - 2].isHighSurrogate();
        begin -= pair ? 2 : 1;
    }
    return text.sliced(begin);
}

void appendFill(QByteArray &line, QChar fill, qsizetype count)
{
    // A value longer than its field makes count negative, which means no fill.
    if (count > 0)
        line.append(count, static_cast<char>(fill.unicode()));
}
} // namespace

QString padLeft(const QString &value, int width, QChar fill)
{
    QByteArray line;
    appendPadLeft(line, value, width, fill);
    return QString::fromUtf8(line);
}

QString padRightCut(const QString &value, int width)
{
    QByteArray line;
    appendPadRightCut(line, value, width);
    return QString::fromUtf8(line);
}

void appendPadLeft(QByteArray &line, QStringView value, int width, QChar fill)
{
    // With fill '0' and width 3, "7" becomes "007", while "1234" stays whole and makes the line
    // longer.
    appendFill(line, fill, width - codePoints(value));
    appendCleaned(line, value);
}

void appendPadLeftKeepLast(QByteArray &line, QStringView value, int width, QChar fill)
{
    // The fill is measured on what was kept: "12345" at width 3 leaves "345" and no fill.
    const QStringView kept = lastCodePoints(value, width);
    appendFill(line, fill, width - codePoints(kept));
    appendCleaned(line, kept);
}

void appendPadRightCut(QByteArray &line, QStringView value, int width)
{
    const QStringView kept = firstCodePoints(value, width);
    appendCleaned(line, kept);
    appendFill(line, QLatin1Char(' '), width - codePoints(kept));
}

void appendDigits(QByteArray &line, int value, int width)
{
    char digits[16];
    // Keeps the loop inside digits: a width outside 0 to 16 is moved to the nearer bound.
    width = std::clamp(width, 0, 16);
    // Filled from the last digit back, so leading zeros come by themselves and higher digits that
    // don't fit are dropped: at width 2, 7 gives "07" and 123 gives "23".
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    line.append(digits, width);
}

void appendBlanks(QByteArray &line, int count)
{
    appendFill(line, QLatin1Char(' '), count);
}

void appendDate(QByteArray &line, const QDate &date)
{
    // An invalid QDate answers 0 for day, month and year, so it's written as "00000000" and keeps
    // the width.
    appendDigits(line, date.day(), 2);
    appendDigits(line, date.month(), 2);
    // A year past 9999 is written whole; the length check then refuses the line.
    const int year = date.year();
    if (year >= 0 && year <= 9999)
        appendDigits(line, year, 4);
    else
        line.append(QByteArray::number(year));
}

void appendLocalStamp(QByteArray &line, const QDateTime &time)
{
    // From the date and the clock time, not toString: a local time that a clock change
    // skipped is invalid as an instant, but it still stands as it was written.
    appendDate(line, time.date());
    const QTime clock = time.time();
    appendDigits(line, clock.hour(), 2);
    appendDigits(line, clock.minute(), 2);
    appendDigits(line, clock.second(), 2);
}

void appendWallStamp(QByteArray &line, qint64 wallMs)
{
    constexpr qint64 msPerDay = 86'400'000;
    constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01
    // The day has to round down, not toward zero, so that the rest is never negative: -1 ms is day
    // -1 with second 86399, written "31121969235959".
    const qint64 day = IsoDateTime::floorDiv(wallMs, msPerDay);
    appendDate(line, QDate::fromJulianDay(epochJulianDay + day));
    const qint64 second = (wallMs - day * msPerDay) / 1000;
    appendDigits(line, int(second / 3600), 2);
    appendDigits(line, int(second / 60 % 60), 2);
    appendDigits(line, int(second % 60), 2);
}

qsizetype characterCount(QStringView value)
{
    return codePoints(value);
}

qsizetype characterCount(QByteArrayView utf8)
{
    // Counts the bytes that start a character by skipping UTF-8 continuation bytes (10xxxxxx): the
    // two bytes of "é" count once.
    return std::count_if(utf8.cbegin(), utf8.cend(),
                         [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
}

void requireLength(QByteArrayView line, qsizetype expected, const char *what)
{
    // A line feed inside line would count as a character too.
    const qsizetype actual = characterCount(line);
    if (actual != expected) {
        throw std::length_error(std::string(what) + " line of " + std::to_string(actual)
                                + " characters where its format fixes " + std::to_string(expected));
    }
}

} // namespace FixedWidth
