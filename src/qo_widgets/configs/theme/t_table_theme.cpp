#include "qo_widgets/configs/theme/t_table_theme.h"

TTableTheme TTableTheme::defaultTheme(const TColorScheme &scheme)
{
    TTableTheme t;
    t.listTheme = TListTheme::defaultTheme(scheme);
    t.headerTheme.background = scheme.surfaceContainerLow;
    t.headerTheme.textStyle = {scheme.onSurfaceVariant, 13, QFont::Medium};
    t.rowCardTheme = TListCardTheme::defaultTheme(scheme);
    t.mobileCardTheme.background = scheme.surface;
    t.mobileCardTheme.border = scheme.outlineVariant;
    return t;
}

TTableTheme TTableTheme::copyWith(const Changes &c) const
{
    TTableTheme t = *this;
    if (c.dense) t.dense = *c.dense;
    if (c.footerBuilder) t.footerBuilder = *c.footerBuilder;
    if (c.footerSticky) t.footerSticky = *c.footerSticky;
    if (c.forceCardStyle) t.forceCardStyle = *c.forceCardStyle;
    if (c.grid) t.grid = *c.grid;
    if (c.gridDelegate) t.gridDelegate = *c.gridDelegate;
    if (c.headerBuilder) t.headerBuilder = *c.headerBuilder;
    if (c.headerSticky) t.headerSticky = *c.headerSticky;
    if (c.headerTheme) t.headerTheme = *c.headerTheme;
    if (c.infiniteScroll) t.listTheme.infiniteScroll = *c.infiniteScroll;
    if (c.rowCardTheme) t.rowCardTheme = *c.rowCardTheme;
    return t;
}
