#pragma once

#include <QString>

#include <optional>

namespace StringX {
// True for an absent text, the empty text and a text of white space only.
bool isNullOrBlank(const std::optional<QString> &text);
bool isNullOrBlank(const QString &text);
// The first occurrence of pattern is neither at the start nor at the end of text.
bool containsInMiddle(const QString &text, const QString &pattern);
} // namespace StringX

// The same operations on a text that is always present.
namespace StringNonNullX {
using StringX::containsInMiddle;
} // namespace StringNonNullX
