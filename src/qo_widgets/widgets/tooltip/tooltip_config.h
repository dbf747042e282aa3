#pragma once

// Side of the control on which the bubble is placed; auto chooses by the room around it.
enum class TTooltipPosition { automatic, top, bottom, left, right };
enum class TTooltipSize { small, medium, large };
enum class TTooltipTriggerMode { hover };
// The direction the arrow points in (towards the control).
enum class TArrowDirection { up, down, left, right };
// The side chosen before the bubble is measured; it sets the direction of the slide-in.
enum class TTooltipResolvedPosition { top, bottom, left, right };

struct TTooltipSizeStyle
{
    double hPadding;
    double vPadding;
    double fontSize;
};

inline TTooltipSizeStyle tooltipSizeStyle(TTooltipSize size)
{
    switch (size) {
    case TTooltipSize::small: return {8, 4, 12};
    case TTooltipSize::medium: return {12, 8, 13.6};
    case TTooltipSize::large: return {16, 12, 15};
    }
    return {8, 4, 12};
}
