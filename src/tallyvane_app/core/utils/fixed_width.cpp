#include "core/utils/fixed_width.h"

#include <algorithm>

namespace FixedWidth {

namespace {
bool breaksLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator
           || c == QChar::ParagraphSeparator;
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
    return clean(value).rightJustified(width, fill, false);
}

QString padLeftKeepLast(const QString &value, int width, QChar fill)
{
    const QString padded = clean(value).rightJustified(width, fill, false);
    return padded.size() > width ? padded.right(width) : padded;
}

QString padRightCut(const QString &value, int width)
{
    return clean(value).leftJustified(width, QLatin1Char(' '), true);
}

} // namespace FixedWidth
