/*
 * Assembles the table look from its list, header, row and card parts, all coloured from one
 * scheme. A caller starts from the default, adjusts it through copyWith() and draws with
 * effective(), which applies the dense variants last. Each step returns a new value and leaves its
 * source unchanged.
 */
#include "qo_widgets/configs/theme/t_table_theme.h"

TTableRowHeaderTheme TTableRowHeaderTheme::defaultTheme(const TColorScheme &scheme)
{
    TTableRowHeaderTheme t;
    t.textStyle = {scheme.onSurfaceVariant, 13.6, QFont::Normal};
    return t;
}

TTableRowHeaderTheme TTableRowHeaderTheme::dense() const
{
    TTableRowHeaderTheme t = *this;
    t.padding = {6, 4, 6, 4};
    return t;
}

TTableRowCardTheme TTableRowCardTheme::defaultTheme(const TColorScheme &scheme)
{
    TTableRowCardTheme t;
    t.color = scheme.surface;
    t.selectedColor = scheme.primaryContainer;
    t.textStyle = {scheme.onSurface, 13.6, QFont::Light};
    return t;
}

TTableRowCardTheme TTableRowCardTheme::dense() const
{
    TTableRowCardTheme t = *this;
    t.margin = {0, 1, 0, 1};
    t.padding = {6, 4, 6, 4};
    t.elevation = 0;
    t.borderRadius = 4;
    return t;
}

TTableMobileCardTheme TTableMobileCardTheme::defaultTheme(const TColorScheme &scheme)
{
    TTableMobileCardTheme t;
    t.keyValue = TKeyValueTheme::defaultTheme(scheme);
    t.color = scheme.surface;
    QColor selected = scheme.primaryContainer;
    // 25 of 255 is about a tenth opaque, so a selected card is only tinted, while a selected table
    // row uses the container colour as it is.
    selected.setAlpha(25);
    t.selectedColor = selected;
    return t;
}

TTableTheme TTableTheme::defaultTheme(const TColorScheme &scheme)
{
    TTableTheme t;
    t.listTheme = TListTheme::defaultTheme(scheme);
    t.headerTheme = TTableRowHeaderTheme::defaultTheme(scheme);
    t.mobileCardTheme = TTableMobileCardTheme::defaultTheme(scheme);
    t.rowCardTheme = TTableRowCardTheme::defaultTheme(scheme);
    return t;
}

// Builders, grid and animation go into the nested list theme. The sticky and infinite-scroll
// switches go to the table's own optional fields, not to the list theme's fields of the same name.
TTableTheme TTableTheme::copyWith(const Changes &c) const
{
    TTableTheme t = *this;
    // No test for an empty function, unlike the other builders: an empty animation builder is
    // stored and means no entry animation.
    if (c.animationBuilder)
        t.listTheme.animationBuilder = *c.animationBuilder;
    if (c.animationDuration)
        t.listTheme.entryAnimationMs = *c.animationDuration;
    if (c.dense)
        t.dense = *c.dense;
    // The first test asks whether the field was given, the second whether it holds a callable; an
    // empty builder leaves the current one in place.
    if (c.footerBuilder && *c.footerBuilder)
        t.listTheme.footerBuilder = *c.footerBuilder;
    if (c.footerSticky)
        t.footerSticky = *c.footerSticky;
    if (c.forceCardStyle)
        t.forceCardStyle = *c.forceCardStyle;
    if (c.grid)
        t.listTheme.grid = *c.grid;
    if (c.gridDelegate && *c.gridDelegate)
        t.listTheme.gridDelegate = *c.gridDelegate;
    if (c.headerBuilder && *c.headerBuilder)
        t.listTheme.headerBuilder = *c.headerBuilder;
    if (c.headerSticky)
        t.headerSticky = *c.headerSticky;
    if (c.headerTheme)
        t.headerTheme = *c.headerTheme;
    if (c.infiniteScroll)
        t.infiniteScroll = *c.infiniteScroll;
    if (c.rowCardTheme)
        t.rowCardTheme = *c.rowCardTheme;
    return t;
}

TTableTheme TTableTheme::effective() const
{
    TTableTheme t = *this;
    // Dense spacing overrides custom header and row spacing too, but not the mobile cards. The
    // values are fixed, so applying this twice changes nothing more.
    if (dense) {
        t.headerTheme = headerTheme.dense();
        t.rowCardTheme = rowCardTheme.dense();
    }
    return t;
}
