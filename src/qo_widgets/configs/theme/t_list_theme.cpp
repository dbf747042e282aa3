/*
 * Gives lists their scheme colours and a staggered entry animation, and makes copies that differ
 * only in infinite scrolling.
 */
#include "qo_widgets/configs/theme/t_list_theme.h"

TListTheme TListTheme::defaultTheme(const TColorScheme &scheme)
{
    TListTheme t;
    t.loadingBarColor = scheme.primary.color();
    t.background = scheme.surface;
    t.animationBuilder = &TListAnimationBuilders::staggered;
    return t;
}

TListTheme TListTheme::copyWith(std::optional<bool> newInfiniteScroll) const
{
    TListTheme t = *this;
    // An explicit false still counts as given and turns scrolling off.
    t.infiniteScroll = newInfiniteScroll.value_or(infiniteScroll);
    return t;
}
