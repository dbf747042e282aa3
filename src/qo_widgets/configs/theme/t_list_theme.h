#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/values/t_grid_delegate.h"
#include "qo_widgets/configs/values/t_list_animation.h"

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

    // The list view's builders and switches. Builders get the list as parent, so a
    // control they make finds the list's controller through TListScope.
    TListAnimationBuilder animationBuilder; // empty: no entry animation
    std::function<QWidget *(QWidget *parent)> loadingBuilder; // empty: the built-in bar
    std::function<QWidget *(QWidget *parent)> headerBuilder;
    std::function<QWidget *(QWidget *parent)> footerBuilder;
    bool headerSticky = false;
    bool footerSticky = false;
    std::optional<TGridMode> grid;
    std::function<TGridDelegate(const QWidget *list)> gridDelegate;

    static TListTheme defaultTheme(const TColorScheme &scheme);
    TListTheme copyWith(std::optional<bool> infiniteScroll) const;
};
