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

void appendCleaned(QByteArray &line, QStringView value)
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

void appendFill(QByteArray &line, QChar fill, qsizetype count)
{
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
    appendFill(line, fill, width - value.size());
    appendCleaned(line, value);
}

void appendPadLeftKeepLast(QByteArray &line, QStringView value, int width, QChar fill)
{
    appendFill(line, fill, width - value.size());
    appendCleaned(line, value.size() > width ? value.last(width) : value);
}

void appendPadRightCut(QByteArray &line, QStringView value, int width)
{
    const QStringView kept = value.first(std::min<qsizetype>(value.size(), width));
    appendCleaned(line, kept);
    appendFill(line, QLatin1Char(' '), width - kept.size());
}

void appendDigits(QByteArray &line, int value, int width)
{
    char digits[16];
    width = std::clamp(width, 0, 16);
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

} // namespace FixedWidth
