#pragma once

// Responsive breakpoints, on the window width: mobile below 600, tablet below 1024,
// desktop from 1024.
enum class TBreakpoint { sm, md, lg };

namespace TBreakpoints {
constexpr double tablet = 600;
constexpr double desktop = 1024;
} // namespace TBreakpoints
