/*
 * Adds text options to the input field look. Copies are made in two parts, inherited and text, and
 * the text style is a function of the control's states that is evaluated only when a style is
 * asked for.
 */
#include "qo_widgets/configs/theme/t_text_field_theme.h"

// Copies field by field into a fresh object, so a new text option must be added here or copies
// will fall back to its default.
void TTextFieldTheme::copyTextPartInto(TTextFieldTheme &copy, std::optional<bool> newObscureText) const
{
    copy.textStyle = textStyle;
    copy.textCapitalization = textCapitalization;
    copy.autocorrect = autocorrect;
    copy.enableSuggestions = enableSuggestions;
    copy.obscureText = newObscureText.value_or(obscureText);
}

TTextFieldTheme TTextFieldTheme::copyWith(std::optional<TInputSize> newSize,
                                          std::optional<TInputDecorationType> newDecorationType,
                                          std::optional<TLabelPosition> newLabelPosition,
                                          std::optional<ViewBuilder> newPostWidget,
                                          std::optional<bool> newObscureText) const
{
    TTextFieldTheme copy;
    copyInputPartInto(copy, newSize, newDecorationType, newLabelPosition, std::move(newPostWidget));
    copyTextPartInto(copy, newObscureText);
    return copy;
}

TTextStyle TTextFieldTheme::resolvedTextStyle(TControlStates states) const
{
    TTextStyle style = textStyle ? textStyle(states) : TTextStyle{};
    // The size is overwritten whatever the function returned, so a copy with another input size
    // does not keep the old font size.
    style.size = fieldFontSize();
    return style;
}

TTextFieldTheme TTextFieldTheme::defaultTheme(const TColorScheme &scheme)
{
    TTextFieldTheme t;
    static_cast<TInputFieldTheme &>(t) = TInputFieldTheme::defaultTheme(scheme);
    const QColor onSurfaceVariant = scheme.onSurfaceVariant;
    const QColor onSurface = scheme.onSurface;
    const double size = t.fieldFontSize();
    // Captures copies of the colours, because the function can outlive the scheme reference.
    t.textStyle = [=](TControlStates s) {
        return TTextStyle{s.testFlag(TControlState::disabled) ? onSurfaceVariant : onSurface, size};
    };
    return t;
}
