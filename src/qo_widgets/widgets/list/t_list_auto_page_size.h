#pragma once

#include <optional>

// Picks a list's page size from its height: the controller's own size when it has
// one, else one row per 40 of height (1 to 100), else 10 for an unbounded height.
// The size only grows; it is handed over only when it changes.
class TListAutoPageSize
{
public:
    static constexpr double rowHeight = 40;

    // The size to apply for this layout, if any. `height` is empty when unbounded.
    std::optional<int> decide(int providedItemsPerPage, int controllerItemsPerPage, std::optional<double> height);

private:
    std::optional<double> m_lastMaxHeight;
    std::optional<int> m_lastAutoItemsPerPage;
};
