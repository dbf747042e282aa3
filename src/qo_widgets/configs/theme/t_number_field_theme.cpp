/*
 * Derives the number field's default look from the text field's.
 */
#include "qo_widgets/configs/theme/t_number_field_theme.h"

TNumberFieldTheme TNumberFieldTheme::defaultTheme(const TColorScheme &scheme)
{
    TNumberFieldTheme t;
    // Replaces the whole inherited part, so it must precede the switches below or it would reset
    // them.
    static_cast<TTextFieldTheme &>(t) = TTextFieldTheme::defaultTheme(scheme);
    t.autocorrect = false;
    t.enableSuggestions = false;
    t.decimalPlaces = 2;
    t.stepButtonsBuilder = buildStepButtonsBuilder(t.fieldFontSize(), scheme.onSurfaceVariant);
    return t;
}
