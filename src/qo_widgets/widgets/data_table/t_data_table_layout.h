#pragma once

#include <optional>

// What a data table takes from its size when its theme leaves it open: endless
// scrolling below 600 wide; a fixed header when wide and over 700 high, a fixed
// footer when wide and over 750 high.
namespace TDataTableLayout {

struct Decision
{
    bool infiniteScroll = false;
    bool headerSticky = false;
    bool footerSticky = false;

    friend bool operator==(const Decision &, const Decision &) = default;
};

Decision decide(std::optional<bool> infiniteScroll, std::optional<bool> headerSticky,
                std::optional<bool> footerSticky, double maxWidth, double maxHeight);

} // namespace TDataTableLayout
