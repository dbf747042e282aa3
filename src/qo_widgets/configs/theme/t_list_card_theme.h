#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"

#include <QMarginsF>

#include <functional>

class QWidget;

// The look of a list row card.
struct TListCardTheme
{
    QColor background;
    QColor selectedBackground;
    QColor hoverBackground;
    QMarginsF padding{15, 5, 15, 5};
    double levelIndent = 18;
    bool showSelectionIndicator = true;
    // Empty builders mean the built-in indicator and content.
    std::function<QWidget *(QWidget *parent, bool selected)> indicatorBuilder;
    std::function<QWidget *(QWidget *parent)> contentBuilder;

    static TListCardTheme defaultTheme(const TColorScheme &scheme);
};
