#pragma once

#include "qo_widgets/configs/theme/t_button_size.h"
#include "qo_widgets/configs/theme/t_button_theme.h"
#include "qo_widgets/configs/theme/t_button_type.h"
#include "qo_widgets/configs/theme/t_swatch.h"
#include "qo_widgets/configs/theme/t_widget_theme.h"

#include <QString>

#include <functional>
#include <optional>

// Handed to every onPressed callback: ends the button's loading state.
struct TButtonPressOptions
{
    std::function<void()> stopLoading;
};

// The configuration of a TButton; the parent sets it whole.
struct TButtonConfig
{
    std::optional<TButtonTheme> buttonTheme; // replaces the resolved theme
    std::optional<TWidgetTheme> widgetTheme; // replaces the resolved colours
    std::optional<TButtonType> type;
    std::optional<TButtonSize> size;
    QString icon;
    std::optional<TSwatch> color;
    std::optional<QString> text; // not shown when blank
    bool loadOnPress = false;
    QString loadingText = QStringLiteral("Loading...");
    std::optional<QString> tooltip;
    bool active = false;
    QString activeIcon;
    std::optional<TSwatch> activeColor;
    std::function<void()> onTap;
    std::function<void(const TButtonPressOptions &)> onPressed;
    std::function<void(bool)> onChanged;
    int animationDurationMs = 400;

    bool hasCallback() const { return bool(onTap) || bool(onPressed) || bool(onChanged); }
};

namespace TButtonExtension {
// The same button with a complete theme; widget theme, active icon and colour and the
// toggle callback are not carried over.
TButtonConfig copyWith(const TButtonConfig &button, const TButtonTheme &buttonTheme);
} // namespace TButtonExtension
