#pragma once

#include "qo_widgets/configs/theme/t_text_style.h"

#include <QFont>
#include <QString>

// The toolkit's embedded fonts: the "Lexend" text family and the material icon font.
class TFonts
{
public:
    // Registers the embedded font files once; needs a running QGuiApplication.
    static void ensureLoaded();

    static QString textFamily();
    static QString iconFamily();

    // A text font of the given logical pixel size, multiplied by scale (1.2 on mobile).
    static QFont font(double pixelSize, QFont::Weight weight, double scale = 1.0, double letterSpacing = 0);
    static QFont font(const TTextStyle &style, double scale = 1.0);
    static QFont iconFont(double pixelSize);
};
