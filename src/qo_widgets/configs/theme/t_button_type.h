#pragma once

#include "qo_widgets/configs/theme/t_variant.h"

// The look of a button.
enum class TButtonType { solid, tonal, outline, softOutline, filledOutline, softText, filledText, text, icon };

namespace TButtonTypeX {
// The colour variant of the same name; text and icon both give text.
TVariant colorType(TButtonType type);
} // namespace TButtonTypeX
