#pragma once

#include <QString>

#include <optional>

// Material icons by name. The embedded font has one style per icon; a name with a
// "_rounded", "_outlined" or "_sharp" style suffix resolves to the icon without it.
namespace TIcons {
std::optional<char32_t> codePoint(const QString &name);
// The glyph as text for the icon font; empty for an unknown name.
QString glyph(const QString &name);
bool exists(const QString &name);
} // namespace TIcons
