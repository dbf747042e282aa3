#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_text_style.h"

#include <QMarginsF>

// The look of a key-value section.
struct TKeyValueTheme
{
    TTextStyle labelStyle;
    TTextStyle keyStyle;
    TTextStyle valueStyle;
    double gridBreakpoint = 300;
    int itemsPerRow = 12;

    // Layout of the two forms: one line per pair, or the balanced grid of cells.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter; // grid cell content
    QMarginsF padding{0, 6, 0, 6};
    double rowGap = 10;
    int labelFlex = 2;
    int valueFlex = 3;
    double gap = 12;
    QMarginsF cellPadding{6, 6, 6, 6};
    double labelGap = 4;
    double naturalWidthFactor = 0.7;
    double fixedFloor = 1;
    double structuredFloor = 0.9;
    double compactFloor = 0.8;
    double proseFloor = 0.7;

    static TKeyValueTheme defaultTheme(const TColorScheme &scheme);
};
