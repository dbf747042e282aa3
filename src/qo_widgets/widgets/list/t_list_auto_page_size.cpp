/*
 * Chooses a page size from the provided size, the height or a fallback, remembering the last
 * choice so that an unchanged one yields nothing.
 */
#include "qo_widgets/widgets/list/t_list_auto_page_size.h"

#include <algorithm>
#include <cmath>

std::optional<int> TListAutoPageSize::decide(int providedItemsPerPage, int controllerItemsPerPage,
                                             std::optional<double> height)
{
    if (providedItemsPerPage >= 1) {
        if (m_lastAutoItemsPerPage == providedItemsPerPage)
            return std::nullopt;
        m_lastAutoItemsPerPage = providedItemsPerPage;
        return providedItemsPerPage;
    }
    if (!height || !std::isfinite(*height)) {
        if (controllerItemsPerPage != 0)
            return std::nullopt;
        // Not remembered, so it is offered again while the controller's size stays 0.
        return 10;
    }
    if (*height <= 0)
        return std::nullopt;
    if (m_lastMaxHeight && *height < *m_lastMaxHeight)
        return std::nullopt;
    // A height of 430 gives 10 rows, 20 gives 1 and 5000 gives 100.
    const int n = std::clamp(int(std::floor(*height / rowHeight)), 1, 100);
    if (m_lastAutoItemsPerPage == n)
        return std::nullopt;
    m_lastMaxHeight = *height;
    m_lastAutoItemsPerPage = n;
    return n;
}
