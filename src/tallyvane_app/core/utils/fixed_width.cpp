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

void appendCleaned(QString &line, QStringView value)
{
    const qsizetype from = line.size();
    line.append(value);
    if (std::none_of(value.cbegin(), value.cend(), breaksLine))
        return;
    for (qsizetype i = from; i < line.size(); ++i) {
        if (breaksLine(line.at(i)))
            line[i] = QLatin1Char(' ');
    }
}

void appendFill(QString &line, QChar fill, qsizetype count)
{
    if (count > 0)
        line.resize(line.size() + count, fill);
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
    appendFill(line, fill, width - value.size());
    appendCleaned(line, value);
}

void appendPadLeftKeepLast(QString &line, QStringView value, int width, QChar fill)
{
    appendFill(line, fill, width - value.size());
    appendCleaned(line, value.size() > width ? value.last(width) : value);
}

void appendPadRightCut(QString &line, QStringView value, int width)
{
    const QStringView kept = value.first(std::min<qsizetype>(value.size(), width));
    appendCleaned(line, kept);
    appendFill(line, QLatin1Char(' '), width - kept.size());
}

void appendDigits(QString &line, int value, int width)
{
    char digits[16];
    width = std::clamp(width, 0, 16);
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    line += QLatin1String(digits, width);
}

} // namespace FixedWidth
