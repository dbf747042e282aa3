#include "core/utils/fixed_width_writer.h"

#include "core/utils/iso_date_time.h"

#include <QDate>
#include <QTime>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {
constexpr qint64 msPerDay = 86'400'000;
constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01

bool breaksLine(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u < 0x20 || u == 0x7f;
    return c.category() == QChar::Other_Control || u == QChar::LineSeparator || u == QChar::ParagraphSeparator;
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
    qsizetype begin = text.size();
    for (qsizetype taken = 0; begin > 0 && taken < count; ++taken) {
        const bool pair = text[begin - 1].isLowSurrogate() && begin >= 2 && text[begin - 2].isHighSurrogate();
        begin -= pair ? 2 : 1;
    }
    return text.sliced(begin);
}

// "00" to "99" one after the other: a pair of digits is a copy, not a division.
constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void writeTwoDigits(char *out, int value)
{
    std::memcpy(out, &digitPairs[2 * value], 2);
}

// "HHmmss" of the seconds since midnight.
void writeClockDigits(char *out, int second)
{
    const int minute = second / 60;
    writeTwoDigits(out, minute / 60);
    writeTwoDigits(out + 2, minute % 60);
    writeTwoDigits(out + 4, second % 60);
}

// The days of 0001-01-01 and 9999-12-31 from 1970-01-01: the dates a stamp writes in
// four-digit years, where the standard calendar and QDate agree.
constexpr qint64 firstFourDigitDay = -719'162;
constexpr qint64 lastFourDigitDay = 2'932'896;
} // namespace

FixedWidthWriter::FixedWidthWriter(QByteArray &bytes) : m_bytes(bytes)
{
    pointInto(bytes.size(), bytes.size());
}

FixedWidthWriter::~FixedWidthWriter()
{
    m_bytes.resize(m_out - m_begin);
}

void FixedWidthWriter::grow(qsizetype bytes)
{
    const qsizetype written = m_out - m_begin;
    const qsizetype lineStart = m_lineStart - m_begin;
    m_bytes.resize(written + bytes);
    // All the room the array took, so the next lines need no resize.
    m_bytes.resize(std::max(m_bytes.size(), m_bytes.capacity()));
    pointInto(written, lineStart);
}

void FixedWidthWriter::pointInto(qsizetype written, qsizetype lineStart)
{
    // data() of an empty array would allocate one.
    m_begin = m_bytes.isEmpty() ? nullptr : m_bytes.data();
    m_out = m_begin + written;
    m_end = m_begin + m_bytes.size();
    m_lineStart = m_begin + lineStart;
}

void FixedWidthWriter::append(QByteArrayView utf8)
{
    char *out = room(utf8.size());
    std::memcpy(out, utf8.data(), utf8.size());
    m_out = out + utf8.size();
}

void FixedWidthWriter::fill(char c, qsizetype count)
{
    if (count <= 0)
        return;
    char *out = room(count);
    std::memset(out, c, count);
    m_out = out + count;
}

void FixedWidthWriter::appendCleaned(QStringView value)
{
    m_lineAscii = false;
    if (std::none_of(value.cbegin(), value.cend(), breaksLine)) {
        append(value.toUtf8());
        return;
    }
    QString cleaned = value.toString();
    for (QChar &c : cleaned) {
        if (breaksLine(c))
            c = QLatin1Char(' ');
    }
    append(cleaned.toUtf8());
}

qsizetype FixedWidthWriter::characterCount(QStringView text)
{
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            --count;
    }
    return count;
}

qsizetype FixedWidthWriter::padLeftCleaned(QStringView value, int width, char fill)
{
    const qsizetype characters = characterCount(value);
    this->fill(fill, width - characters);
    appendCleaned(value);
    return characters;
}

void FixedWidthWriter::padLeftKeepLastCleaned(QStringView value, int width, char fill)
{
    const QStringView kept = lastCodePoints(value, width);
    this->fill(fill, width - characterCount(kept));
    appendCleaned(kept);
}

void FixedWidthWriter::padRightCutCleaned(QStringView value, int width)
{
    const QStringView kept = firstCodePoints(value, width);
    appendCleaned(kept);
    fill(' ', width - characterCount(kept));
}

qsizetype FixedWidthWriter::padLeftOneDecimal(double value, int width, char fill)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 2'147'483'648.0)) {
        // Past the tenths counted below (or not a number): as Qt writes it.
        return padLeft(QString::number(value, 'f', 1).toLatin1(), width, fill);
    }
    // Qt's text is the exact value rounded to tenths, an exact half away from zero.
    // The product is off the exact tenfold value by half a unit in its last place at
    // most, so where its fraction is clearly off the half it rounds as the exact value.
    const double scaled = magnitude * 10.0;
    // The floor of a value this small, below 2^53, without a call to the C library.
    double tenths = static_cast<double>(static_cast<qint64>(scaled));
    const double fraction = scaled - tenths; // exact
    const double margin = scaled * 0x1p-50;
    if (fraction > 0.5 + margin) {
        tenths += 1;
    } else if (!(fraction < 0.5 - margin)) {
        // Near the half: floor(10 * magnitude + 0.5) made exact with fma, which rounds
        // only once, so the sign of 10 * magnitude - bound is never wrong.
        tenths = std::floor(scaled + 0.5);
        if (std::fma(magnitude, 10.0, -(tenths - 0.5)) < 0)
            tenths -= 1;
        else if (std::fma(magnitude, 10.0, -(tenths + 0.5)) >= 0)
            tenths += 1;
    }
    // The digits from the last one back; the whole part is below 2^31, unsigned
    // divisions are the cheaper ones.
    const auto allTenths = static_cast<quint64>(tenths);
    auto whole = static_cast<quint32>(allTenths / 10);
    char text[16];
    char *const end = std::end(text);
    char *begin = end;
    *--begin = static_cast<char>('0' + allTenths % 10);
    *--begin = '.';
    do {
        *--begin = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    // A negative zero is written "0.0", any other negative value with its sign.
    if (value < 0)
        *--begin = '-';
    return padLeft(QByteArrayView(begin, end - begin), width, fill);
}

void FixedWidthWriter::date(const QDate &date)
{
    char *out = room(8);
    writeTwoDigits(out, date.day());
    writeTwoDigits(out + 2, date.month());
    m_out = out + 4;
    // A year past 9999 is written whole; the length check then refuses the line.
    const int year = date.year();
    if (year >= 0 && year <= 9999) {
        writeTwoDigits(out + 4, year / 100);
        writeTwoDigits(out + 6, year % 100);
        m_out = out + 8;
    } else {
        append(QByteArray::number(year));
    }
}

void FixedWidthWriter::localStamp(const QDateTime &time)
{
    // From the date and the clock time, not toString: a local time that a clock change
    // skipped is invalid as an instant, but it still stands as it was written.
    date(time.date());
    writeClock(time.time().msecsSinceStartOfDay() / 1000);
}

void FixedWidthWriter::wallStamp(qint64 wallMs)
{
    const qint64 day = IsoDateTime::floorDiv(wallMs, msPerDay);
    if (day < firstFourDigitDay || day > lastFourDigitDay) {
        date(QDate::fromJulianDay(epochJulianDay + day));
        writeClock(static_cast<int>((wallMs - day * msPerDay) / 1000));
        return;
    }
    // The standard calendar reads the date without QDate's three conversions.
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
    const int year = static_cast<int>(ymd.year());
    const int second = static_cast<int>((wallMs - day * msPerDay) / 1000);
    char *out = room(14);
    writeTwoDigits(out, static_cast<int>(static_cast<unsigned>(ymd.day())));
    writeTwoDigits(out + 2, static_cast<int>(static_cast<unsigned>(ymd.month())));
    writeTwoDigits(out + 4, year / 100);
    writeTwoDigits(out + 6, year % 100);
    writeClockDigits(out + 8, second);
    m_out = out + 14;
}

void FixedWidthWriter::writeClock(int second)
{
    char *out = room(6);
    writeClockDigits(out, second);
    m_out = out + 6;
}

void FixedWidthWriter::checkCharacters(qsizetype expected, const char *what) const
{
    const QByteArrayView line(m_lineStart, m_out - m_lineStart);
    // An ASCII line has a byte per character; else every byte that starts a character counts.
    const qsizetype actual = m_lineAscii ? line.size() : std::count_if(line.cbegin(), line.cend(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    if (actual != expected) {
        throw std::length_error(std::string(what) + " line of " + std::to_string(actual)
                                + " characters where its format fixes " + std::to_string(expected));
    }
}
