#pragma once

#include "qo_widgets/configs/theme/t_swatch.h"

#include <QColor>

// The material colour roles the toolkit paints with. primary, secondary and error are
// the palettes themselves, so colour sets built from them use the palette shades.
struct TColorScheme
{
    bool isDark = false;
    TSwatch primary; // the palette itself
    QColor onPrimary;
    TSwatch secondary; // the palette itself
    QColor onSecondary;
    TSwatch error; // the palette itself
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor errorContainer;
    QColor onErrorContainer;
    QColor surfaceDim;
    QColor surfaceBright;
    QColor surfaceContainerLowest;
    QColor surfaceContainerLow;
    QColor surfaceContainer;
    QColor surfaceContainerHigh;
    QColor surfaceContainerHighest;
    QColor onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    QColor shadow;
    QColor scrim;
    QColor background;
    QColor onBackground;

    static TColorScheme light();
    static TColorScheme dark();
};
