#pragma once

#include <QString>

#include <optional>

namespace RecordFormText {

// An optional field as the service expects it: an empty text is none, blanks stay.
inline std::optional<QString> noneWhenEmpty(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace RecordFormText
