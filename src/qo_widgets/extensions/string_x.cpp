/*
 * Blank and position tests on text; the optional overload settles the absent case and leaves the
 * rest to the plain one.
 */
#include "qo_widgets/extensions/string_x.h"

namespace StringX {

bool isNullOrBlank(const std::optional<QString> &text)
{
    return !text || isNullOrBlank(*text);
}

bool isNullOrBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

bool containsInMiddle(const QString &text, const QString &pattern)
{
    const qsizetype i = text.indexOf(pattern);
    // Only the first match counts: "a" in "abca" gives i = 0 and so false, and -1 for no match
    // fails too.
    return i > 0 && i + pattern.size() < text.size();
}

} // namespace StringX
