/*
 * Size presets for buttons as plain values, which copyWith varies without touching the original.
 */
#pragma once

#include <limits>
#include <optional>

// A size preset of a button. An infinite minW makes the button fill the width.
struct TButtonSize
{
    double minW = 38;
    double minH = 38;
    double hPadding = 12;
    double vPadding = 6;
    double fontSize = 13;
    double icon = 18;
    double gap = 6;

    static constexpr double infinity = std::numeric_limits<double>::infinity();

    // The values follow the field order, ending in font size, icon and gap: xs has font 10, icon
    // 12, gap 3. Reordering the fields would silently change the presets.
    static TButtonSize xs() { return {22, 22, 2, 2, 10, 12, 3}; }
    static TButtonSize sm() { return {28, 28, 6, 2, 11, 14, 4}; }
    static TButtonSize md() { return {32, 32, 10, 4, 12, 16, 5}; }
    static TButtonSize lg() { return {38, 38, 12, 6, 13, 18, 6}; }

    // The arguments run icon, minH, minW, unlike the fields. An empty one keeps the current value:
    // md().copyWith(20) changes the icon from 16 to 20 and stays 32 by 32.
    TButtonSize copyWith(std::optional<double> newIcon, std::optional<double> newMinH = std::nullopt,
                         std::optional<double> newMinW = std::nullopt) const
    {
        TButtonSize s = *this;
        s.icon = newIcon.value_or(icon);
        s.minH = newMinH.value_or(minH);
        s.minW = newMinW.value_or(minW);
        return s;
    }

    bool fillsWidth() const { return minW == infinity; }
    bool operator==(const TButtonSize &) const = default;
};
