/*
 * Plain values for the colours, measures and delays of a dropdown menu. Only the two colours
 * depend on the scheme; defaultTheme sets them and leaves the rest at the initialisers.
 */
#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/values/t_popup_alignment.h"
#include "qo_widgets/configs/values/t_popup_layout_info.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>

#include <limits>

// The look and timing of a dropdown menu.
struct TDropdownTheme
{
    QColor color;
    QColor hoverColor;
    int animationDurationMs = 250;
    int hideDelayMs = 250;
    TPopupAlignment alignment = TPopupAlignment::bottomLeft;
    double offset = 8;
    TBoxConstraints constraints{175, std::numeric_limits<double>::infinity(), 0,
                                std::numeric_limits<double>::infinity()};
    double iconSize = 20;
    double iconSpacing = 10;
    double elevation = 8;
    double borderRadius = 8;
    // Left, top, right, bottom: the menu pads only above and below its items, which bring their
    // own side padding of 16.
    QMarginsF padding{0, 8, 0, 8};
    QMarginsF itemPadding{16, 12, 16, 12};
    double itemBorderRadius = 6;
    double fontSize = 14;
    QFont::Weight fontWeight = QFont::Light;

    static TDropdownTheme defaultTheme(const TColorScheme &scheme)
    {
        TDropdownTheme t;
        // A scheme without onSurfaceVariant uses onSurface, and the two colours are then equal.
        // With the built-in schemes hovering moves from neutral 800 to 900 in light and from 400
        // to 300 in dark.
        t.color = scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
        t.hoverColor = scheme.onSurface;
        return t;
    }
};
