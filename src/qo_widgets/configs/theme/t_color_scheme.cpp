/*
 * Fills the colour roles for the light and the dark scheme from the shared palettes. Both schemes
 * keep the same primary, secondary and error swatches and differ in the shades picked for
 * containers, surfaces and text. Each function starts from a default TColorScheme, so a role that
 * is not assigned stays an invalid QColor, which some themes test for before they fall back to
 * another role.
 */
#include "qo_widgets/configs/theme/t_color_scheme.h"

#include "qo_widgets/configs/theme/color_x.h"
#include "qo_widgets/configs/theme/t_palettes.h"

using TPalettes::neutral;

TColorScheme TColorScheme::light()
{
    const QColor white(255, 255, 255);
    TColorScheme s;
    s.isDark = false;
    s.primary = TPalettes::primary();
    s.onPrimary = white;
    s.secondary = TPalettes::secondary();
    s.onSecondary = white;
    s.error = TPalettes::danger();
    s.onError = white;
    s.surface = white;
    s.onSurface = neutral(900);
    // In the light scheme a container takes the palest shade used here, 50, and its content the
    // main colour of the palette.
    s.primaryContainer = TPalettes::primary().shade(50);
    s.onPrimaryContainer = TPalettes::primary().color();
    s.secondaryContainer = TPalettes::secondary().shade(50);
    s.onSecondaryContainer = TPalettes::secondary().color();
    s.errorContainer = TPalettes::danger().shade(50);
    s.onErrorContainer = TPalettes::danger().color();
    s.surfaceDim = ColorX::lighten(neutral(300), 0.75);
    s.surfaceBright = white;
    // From lowest to highest the amount of lightening falls from 0.7 to 0, so the highest
    // container is neutral 100 itself. Keep the amounts in falling order, or the steps between the
    // surfaces are lost.
    s.surfaceContainerLowest = ColorX::lighten(neutral(100), 0.7);
    s.surfaceContainerLow = ColorX::lighten(neutral(100), 0.5);
    s.surfaceContainer = ColorX::lighten(neutral(100), 0.3);
    s.surfaceContainerHigh = ColorX::lighten(neutral(100), 0.15);
    s.surfaceContainerHighest = neutral(100);
    s.onSurfaceVariant = neutral(800);
    s.outline = neutral(300);
    s.outlineVariant = neutral(200);
    // The fourth value is the alpha out of 255: 100 is about 39 percent opaque, and the 75 of the
    // scrim about 29 percent.
    s.shadow = QColor(0xE1, 0xE5, 0xED, 100);
    s.scrim = QColor(0x1D, 0x1D, 0x1D, 75);
    s.background = white;
    s.onBackground = QColor(0, 0, 0);
    return s;
}

TColorScheme TColorScheme::dark()
{
    const QColor white(255, 255, 255);
    TColorScheme s;
    s.isDark = true;
    s.primary = TPalettes::primary();
    s.onPrimary = white;
    s.secondary = TPalettes::secondary();
    s.onSecondary = white;
    s.error = TPalettes::danger();
    s.onError = white;
    s.surface = neutral(950);
    s.onSurface = neutral(300);
    // The dark scheme turns the contrast round: a deep shade, 700, for the container and a pale
    // one, 200, for its content.
    s.primaryContainer = TPalettes::primary().shade(700);
    s.onPrimaryContainer = TPalettes::primary().shade(200);
    s.secondaryContainer = TPalettes::secondary().shade(700);
    s.onSecondaryContainer = TPalettes::secondary().shade(200);
    // The error pair departs from the other two: shade 800 slightly lightened, with content in
    // shade 100.
    s.errorContainer = ColorX::lighten(TPalettes::danger().shade(800), 0.03);
    s.onErrorContainer = TPalettes::danger().shade(100);
    s.surfaceDim = ColorX::lighten(neutral(950), 0.12);
    s.surfaceBright = neutral(950);
    // Here the amounts rise from lowest to highest, 0.025 to 0.15, as the base is the near-black
    // neutral 950 and not a pale tone. surfaceDim, at 0.12, falls between surfaceContainer and
    // surfaceContainerHigh.
    s.surfaceContainerLowest = ColorX::lighten(neutral(950), 0.025);
    s.surfaceContainerLow = ColorX::lighten(neutral(950), 0.05);
    s.surfaceContainer = ColorX::lighten(neutral(950), 0.1);
    s.surfaceContainerHigh = ColorX::lighten(neutral(950), 0.125);
    s.surfaceContainerHighest = ColorX::lighten(neutral(950), 0.15);
    s.onSurfaceVariant = neutral(400);
    s.outline = neutral(800);
    s.outlineVariant = neutral(900);
    s.shadow = QColor(0x3B, 0x3B, 0x3F, 100);
    s.scrim = QColor(0, 0, 0, 66);
    // Unlike in the light scheme, where both are white, the background is a colour of its own and
    // not the surface.
    s.background = QColor(0x12, 0x12, 0x12);
    s.onBackground = white;
    return s;
}
