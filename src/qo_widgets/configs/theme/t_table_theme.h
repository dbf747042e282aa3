#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_list_card_theme.h"
#include "qo_widgets/configs/theme/t_list_theme.h"
#include "qo_widgets/configs/theme/t_text_style.h"

#include <functional>
#include <optional>

class QWidget;

// The header row of a table.
struct TTableHeaderTheme
{
    QColor background;
    TTextStyle textStyle;
    double height = 44;
};

// A row shown as a card on narrow widths.
struct TMobileCardTheme
{
    QColor background;
    QColor border;
    QMarginsF padding{12, 10, 12, 10};
};

// Grid layout of card rows: a fixed column count, or a maximum cell width when count is 0.
struct TTableGridDelegate
{
    int crossAxisCount = 0;
    double maxCrossAxisExtent = 320;
    double spacing = 12;
};

// The look of tables: the list defaults plus the header, row-card and mobile-card looks.
struct TTableTheme
{
    TListTheme listTheme;
    TTableHeaderTheme headerTheme;
    TListCardTheme rowCardTheme;
    TMobileCardTheme mobileCardTheme;
    bool dense = false;
    bool headerSticky = true;
    bool footerSticky = false;
    bool forceCardStyle = false;
    bool grid = false;
    TTableGridDelegate gridDelegate;
    std::function<QWidget *(QWidget *parent)> headerBuilder;
    std::function<QWidget *(QWidget *parent)> footerBuilder;

    static TTableTheme defaultTheme(const TColorScheme &scheme);

    // Every given field replaces the current value; the rest is carried over.
    struct Changes
    {
        std::optional<bool> dense = std::nullopt;
        std::optional<std::function<QWidget *(QWidget *)>> footerBuilder = std::nullopt;
        std::optional<bool> footerSticky = std::nullopt;
        std::optional<bool> forceCardStyle = std::nullopt;
        std::optional<bool> grid = std::nullopt;
        std::optional<TTableGridDelegate> gridDelegate = std::nullopt;
        std::optional<std::function<QWidget *(QWidget *)>> headerBuilder = std::nullopt;
        std::optional<bool> headerSticky = std::nullopt;
        std::optional<TTableHeaderTheme> headerTheme = std::nullopt;
        std::optional<bool> infiniteScroll = std::nullopt;
        std::optional<TListCardTheme> rowCardTheme = std::nullopt;
    };
    TTableTheme copyWith(const Changes &changes) const;
};
