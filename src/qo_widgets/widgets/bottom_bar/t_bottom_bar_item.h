#pragma once

#include <QString>

// One slot of the bottom bar.
struct TBottomBarItem
{
    QString icon;
    QString label;
};

// Where a slot shows its label: rightActive puts it right of the icon on the selected
// slot only.
enum class TBottomBarTextPosition { rightActive };

inline QString toString(TBottomBarTextPosition position)
{
    switch (position) {
    case TBottomBarTextPosition::rightActive: return QStringLiteral("TBottomBarTextPosition.rightActive");
    }
    return {};
}
