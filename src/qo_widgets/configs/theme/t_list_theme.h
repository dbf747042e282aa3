#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"

class QWidget;

#include <functional>
#include <optional>

// The look of the list views.
struct TListTheme
{
    // Rows enter one after another over this time.
    int entryAnimationMs = 800;
    bool staggeredEntry = true;
    bool showLoadingBar = true;
    bool infiniteScroll = false;
    // Footer shown below the rows while more can be loaded; empty = the built-in one.
    std::function<QWidget *(QWidget *parent)> infiniteScrollFooterBuilder;
    QColor loadingBarColor;
    QColor background;

    static TListTheme defaultTheme(const TColorScheme &scheme);
    TListTheme copyWith(std::optional<bool> infiniteScroll) const;
};
