#pragma once

#include <QString>

#include <functional>

// One entry of a dropdown menu.
struct TDropdownItem
{
    QString icon;
    QString text;
    std::function<void()> onTap;
};

// How a dropdown opens: hover rests on desktop-sized windows (a tap on narrow ones), or
// always a tap.
enum class TDropdownTriggerMode { hover, tap };
