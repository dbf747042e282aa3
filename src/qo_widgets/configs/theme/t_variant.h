#pragma once

#include <QFont>
#include <QString>

// The eight colour variants of a control.
enum class TVariant { solid, tonal, outline, softOutline, filledOutline, text, softText, filledText };

namespace TVariantX {
QString name(TVariant variant);
// Label weight of a button in this variant: 300 for the outlined ones, 400 otherwise.
QFont::Weight fontWeight(TVariant variant);
} // namespace TVariantX
