/*
 * Plain layout and colour values for an alert with a cancel and a confirm button. defaultTheme
 * supplies the two text styles and cancelColor, which have no initialiser here.
 */
#pragma once

#include "qo_widgets/configs/theme/t_button_type.h"
#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_swatch.h"
#include "qo_widgets/configs/theme/t_text_style.h"

#include <QMarginsF>

// The look of confirmation alerts.
struct TAlertTheme
{
    QMarginsF insetPadding{12, 12, 12, 12};
    QMarginsF contentPadding{20, 20, 20, 20};
    // The order is left, top, right, bottom, so the actions get space below them only.
    QMarginsF actionsPadding{0, 0, 0, 15};
    Qt::Alignment actionsAlignment = Qt::AlignHCenter;
    double iconSize = 64;
    TTextStyle titleStyle;
    TTextStyle contentStyle;
    Qt::Alignment contentTextAlign = Qt::AlignHCenter;
    double cancelMinWidth = 100;
    TButtonType cancelType = TButtonType::softText;
    TSwatch cancelColor;
    double confirmMinWidth = 80;
    TButtonType confirmType = TButtonType::softText;

    static TAlertTheme defaultTheme(const TColorScheme &scheme);
};
