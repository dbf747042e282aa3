#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_key_value_theme.h"
#include "qo_widgets/configs/theme/t_list_theme.h"
#include "qo_widgets/configs/theme/t_text_style.h"
#include "qo_widgets/configs/values/t_table_column_widths.h"

#include <QMarginsF>

#include <functional>
#include <optional>

class QWidget;

// The column-header row of a table.
struct TTableRowHeaderTheme
{
    QMarginsF padding{16, 12, 16, 12};
    TTextStyle textStyle;

    static TTableRowHeaderTheme defaultTheme(const TColorScheme &scheme);
    // The dense variant: 6 across, 4 down; the text style is kept.
    TTableRowHeaderTheme dense() const;
};

// One row of the table view.
struct TTableRowCardTheme
{
    QMarginsF margin{0, 2, 0, 2};
    QMarginsF padding{12, 12, 12, 12};
    double elevation = 0;
    double borderRadius = 12;
    QColor color;
    QColor selectedColor;
    TTextStyle textStyle;

    static TTableRowCardTheme defaultTheme(const TColorScheme &scheme);
    QColor colorFor(bool selected) const { return selected ? selectedColor : color; }
    // The dense variant: margin 1 down, padding 6 across and 4 down, flat, radius 4.
    TTableRowCardTheme dense() const;
};

// One row of the card view: a key-value card.
struct TTableMobileCardTheme
{
    TKeyValueTheme keyValue;
    QMarginsF margin{0, 0, 0, 4};
    QMarginsF padding{6, 6, 6, 6};
    double elevation = 0;
    double borderRadius = 12;
    QColor color;
    QColor selectedColor;

    static TTableMobileCardTheme defaultTheme(const TColorScheme &scheme);
    QColor colorFor(bool selected) const { return selected ? selectedColor : color; }
};

// The look of tables: a list theme (builders, grid, animation) plus the table's own
// switches and the header-row, row and card looks. An unset switch is decided by
// the space the table is given.
struct TTableTheme
{
    TListTheme listTheme;
    std::optional<bool> forceCardStyle;
    bool dense = false;
    std::optional<bool> headerSticky;
    std::optional<bool> footerSticky;
    std::optional<bool> infiniteScroll;
    TTableRowHeaderTheme headerTheme;
    TTableMobileCardTheme mobileCardTheme;
    TTableRowCardTheme rowCardTheme;

    static TTableTheme defaultTheme(const TColorScheme &scheme);

    using Builder = std::function<QWidget *(QWidget *parent)>;

    // Every given field replaces the current value; an absent one keeps it (so a
    // setting cannot be cleared this way).
    struct Changes
    {
        std::optional<TListAnimationBuilder> animationBuilder = std::nullopt;
        std::optional<int> animationDuration = std::nullopt;
        std::optional<bool> dense = std::nullopt;
        std::optional<Builder> footerBuilder = std::nullopt;
        std::optional<bool> footerSticky = std::nullopt;
        std::optional<bool> forceCardStyle = std::nullopt;
        std::optional<TGridMode> grid = std::nullopt;
        std::optional<std::function<TGridDelegate(const QWidget *)>> gridDelegate = std::nullopt;
        std::optional<Builder> headerBuilder = std::nullopt;
        std::optional<bool> headerSticky = std::nullopt;
        std::optional<TTableRowHeaderTheme> headerTheme = std::nullopt;
        std::optional<bool> infiniteScroll = std::nullopt;
        std::optional<TTableRowCardTheme> rowCardTheme = std::nullopt;
    };
    TTableTheme copyWith(const Changes &changes) const;

    // The theme a table draws with: the dense header and rows when `dense` is set.
    TTableTheme effective() const;

    // Width the columns need to show as a table, and the width of each column.
    template<typename Header>
    static double calculateTotalRequiredWidth(const QList<Header> &headers, bool selectable, bool expandable)
    {
        return TTableColumnWidths::totalRequired(TTableColumnWidths::specs(headers), selectable, expandable);
    }
    template<typename Header>
    static QList<TTableColumnWidth> calculateColumnWidths(const QList<Header> &headers, bool selectable,
                                                          bool expandable)
    {
        return TTableColumnWidths::columns(TTableColumnWidths::specs(headers), selectable, expandable);
    }
};
