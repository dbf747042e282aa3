#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_swatch.h"

#include <QPalette>
#include <QString>

#include <memory>

class TWidgetThemeExtension;

// One theme definition (light or dark): its scheme, font family and the one extension.
struct TThemeData
{
    bool isDark = false;
    TColorScheme colorScheme;
    TSwatch primarySwatch;
    QString fontFamily;
    std::shared_ptr<const TWidgetThemeExtension> extension;

    // The palette standard Qt widgets (the sign-in page) are drawn with.
    QPalette palette() const;
};
