/*
 * Settles three optional theme settings by size, a set value always winning: 800 by 720 with none
 * set gives paging, a sticky header and a footer that scrolls.
 */
#include "qo_widgets/widgets/data_table/t_data_table_layout.h"

namespace TDataTableLayout {

Decision decide(std::optional<bool> infiniteScroll, std::optional<bool> headerSticky,
                std::optional<bool> footerSticky, double maxWidth, double maxHeight)
{
    const bool wide = maxWidth >= 600;
    return {.infiniteScroll = infiniteScroll.value_or(maxWidth < 600),
            .headerSticky = headerSticky.value_or(wide && maxHeight > 700),
            .footerSticky = footerSticky.value_or(wide && maxHeight > 750)};
}

} // namespace TDataTableLayout
