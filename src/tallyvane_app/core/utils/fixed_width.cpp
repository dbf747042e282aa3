#include "core/utils/fixed_width.h"

#include <algorithm>

namespace FixedWidth {

namespace {
bool breaksLine(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) // the common case, without the category table
        return u < 0x20 || u == 0x7f;
    return c.category() == QChar::Other_Control || u == QChar::LineSeparator || u == QChar::ParagraphSeparator;
}

void put(QString &line, QStringView text)
{
    line.append(text);
}

void put(QByteArray &line, QStringView text)
{
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; })) {
        line.append(text.toUtf8());
        return;
    }
    // ASCII: one byte per character, without the codec.
    const qsizetype from = line.size();
    line.resize(from + text.size());
    char *out = line.data() + from;
    for (const QChar c : text)
        *out++ = static_cast<char>(c.unicode());
}

void putAscii(QString &line, const char *text, qsizetype size)
{
    line.append(QLatin1String(text, size));
}

void putAscii(QByteArray &line, const char *text, qsizetype size)
{
    line.append(text, size);
}

template<class Line>
void appendCleaned(Line &line, QStringView value)
{
    if (std::none_of(value.cbegin(), value.cend(), breaksLine)) {
        put(line, value);
        return;
    }
    QString cleaned = value.toString();
    for (QChar &c : cleaned) {
        if (breaksLine(c))
            c = QLatin1Char(' ');
    }
    put(line, cleaned);
}

void appendFill(QString &line, QChar fill, qsizetype count)
{
    if (count > 0)
        line.resize(line.size() + count, fill);
}

void appendFill(QByteArray &line, QChar fill, qsizetype count)
{
    if (count > 0)
        line.append(count, static_cast<char>(fill.unicode()));
}

template<class Line>
void padLeftInto(Line &line, QStringView value, int width, QChar fill)
{
    appendFill(line, fill, width - value.size());
    appendCleaned(line, value);
}

template<class Line>
void padLeftKeepLastInto(Line &line, QStringView value, int width, QChar fill)
{
    appendFill(line, fill, width - value.size());
    appendCleaned(line, value.size() > width ? value.last(width) : value);
}

template<class Line>
void padRightCutInto(Line &line, QStringView value, int width)
{
    const QStringView kept = value.first(std::min<qsizetype>(value.size(), width));
    appendCleaned(line, kept);
    appendFill(line, QLatin1Char(' '), width - kept.size());
}

template<class Line>
void digitsInto(Line &line, int value, int width)
{
    char digits[16];
    width = std::clamp(width, 0, 16);
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    putAscii(line, digits, width);
}
} // namespace

QString clean(const QString &value)
{
    // Most fields hold nothing to replace: share the text instead of copying it.
    if (std::none_of(value.cbegin(), value.cend(), breaksLine))
        return value;
    QString out = value;
    for (QChar &c : out) {
        if (breaksLine(c))
            c = QLatin1Char(' ');
    }
    return out;
}

QString padLeft(const QString &value, int width, QChar fill)
{
    QString line;
    appendPadLeft(line, value, width, fill);
    return line;
}

QString padLeftKeepLast(const QString &value, int width, QChar fill)
{
    QString line;
    appendPadLeftKeepLast(line, value, width, fill);
    return line;
}

QString padRightCut(const QString &value, int width)
{
    QString line;
    appendPadRightCut(line, value, width);
    return line;
}

void appendPadLeft(QString &line, QStringView value, int width, QChar fill)
{
    padLeftInto(line, value, width, fill);
}

void appendPadLeft(QByteArray &line, QStringView value, int width, QChar fill)
{
    padLeftInto(line, value, width, fill);
}

void appendPadLeftKeepLast(QString &line, QStringView value, int width, QChar fill)
{
    padLeftKeepLastInto(line, value, width, fill);
}

void appendPadLeftKeepLast(QByteArray &line, QStringView value, int width, QChar fill)
{
    padLeftKeepLastInto(line, value, width, fill);
}

void appendPadRightCut(QString &line, QStringView value, int width)
{
    padRightCutInto(line, value, width);
}

void appendPadRightCut(QByteArray &line, QStringView value, int width)
{
    padRightCutInto(line, value, width);
}

void appendDigits(QString &line, int value, int width)
{
    digitsInto(line, value, width);
}

void appendBlanks(QString &line, int count)
{
    appendFill(line, QLatin1Char(' '), count);
}

void appendBlanks(QByteArray &line, int count)
{
    appendFill(line, QLatin1Char(' '), count);
}

void appendDigits(QByteArray &line, int value, int width)
{
    digitsInto(line, value, width);
}

} // namespace FixedWidth
