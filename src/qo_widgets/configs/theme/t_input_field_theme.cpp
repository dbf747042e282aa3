/*
 * Resolves the shared look of input fields for a given set of control states. The theme stores
 * functions of the state for colours, widths and label styles; buildInputDecoration calls them and
 * gathers the results, with the border from buildInputBorder, into one TInputDecoration. That
 * result belongs to the states it was built for, so a change of state needs a new one.
 * defaultTheme sets up the functions from a colour scheme, and copyWith derives variants.
 */
#include "qo_widgets/configs/theme/t_input_field_theme.h"

namespace {
QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}
} // namespace

// Writes into an object of the caller, so a derived theme can fill its own inherited part. Fields
// are copied one by one: a field added to the class needs a line here, or copies fall back to its
// initial value.
void TInputFieldTheme::copyInputPartInto(TInputFieldTheme &copy, std::optional<TInputSize> newSize,
                                         std::optional<TInputDecorationType> newDecorationType,
                                         std::optional<TLabelPosition> newLabelPosition,
                                         std::optional<ViewBuilder> newPostWidget) const
{
    copy.size = newSize.value_or(size);
    copy.decorationType = newDecorationType.value_or(decorationType);
    copy.labelPosition = newLabelPosition.value_or(labelPosition);
    copy.fillColor = fillColor;
    copy.borderColor = borderColor;
    copy.labelStyle = labelStyle;
    copy.helperStyle = helperStyle;
    copy.errorStyle = errorStyle;
    copy.tagStyle = tagStyle;
    copy.hintStyle = hintStyle;
    copy.borderWidth = borderWidth;
    copy.borderRadius = borderRadius;
    copy.labelBuilder = labelBuilder;
    copy.helperTextBuilder = helperTextBuilder;
    copy.errorsBuilder = errorsBuilder;
    // Two kinds of empty differ here: nullopt keeps the current view, while an optional holding an
    // empty ViewBuilder removes it.
    copy.postWidget = newPostWidget ? *newPostWidget : postWidget;
    // Reads copy.size, so the size must be set first. As the result is explicit, a further copy
    // with another size keeps this padding.
    copy.padding = padding ? *padding : TInputSizeX::fieldPadding(copy.size);
    copy.selectedIsPlain = selectedIsPlain;
}

TInputFieldTheme TInputFieldTheme::copyWith(std::optional<TInputSize> newSize,
                                            std::optional<TInputDecorationType> newDecorationType,
                                            std::optional<TLabelPosition> newLabelPosition,
                                            std::optional<ViewBuilder> newPostWidget) const
{
    TInputFieldTheme copy;
    copyInputPartInto(copy, newSize, newDecorationType, newLabelPosition, std::move(newPostWidget));
    return copy;
}

TInputBorder TInputFieldTheme::buildInputBorder(TControlStates states) const
{
    TInputBorder border;
    border.type = decorationType;
    // Calling an unset function would throw, so each is checked first. The fallbacks are a radius
    // and width of 0 and an invalid colour, which drawsSide() reports as no side.
    border.radius = borderRadius ? borderRadius(states) : 0;
    // A filled field and a bare one draw no side in any state.
    if (decorationType == TInputDecorationType::underline || decorationType == TInputDecorationType::outline) {
        border.color = borderColor ? borderColor(states) : QColor();
        border.width = borderWidth ? borderWidth(states) : 0;
    }
    return border;
}

TInputDecoration TInputFieldTheme::buildInputDecoration(TControlStates states, bool suffix, bool prefixIcon,
                                                        bool isRequired, const std::optional<QString> &label,
                                                        std::function<void()> onClear,
                                                        const std::optional<QString> &hintText,
                                                        const std::optional<QString> &tag) const
{
    TInputDecoration d;
    d.border = buildInputBorder(states);
    if (labelPosition == TLabelPosition::floating && labelBuilder) {
        // The lambdas below capture copies of the builder and the parts, not this theme, so the
        // decoration can outlive it.
        const LabelBuilder builder = labelBuilder;
        const TInputLabelParts parts{label, tag, isRequired, {}};
        // With neither a label nor a tag both functions stay empty, even if the field is required.
        if (label || tag) {
            d.label = [builder, states, parts](QWidget *parent) { return builder(states, parts, parent); };
            // Captures the same builder, states and parts as d.label, so a label restyled in place
            // gets the look a new one would have.
            d.restyleLabel = [builder, states, parts](QWidget *made) {
                return restyleLabel(builder, made, states, parts);
            };
        }
    }
    if (labelStyle)
        d.labelStyle = labelStyle(states);
    d.hintText = hintText;
    d.hintStyle = hintStyle;
    d.contentPadding = fieldPadding();
    d.fieldHeight = fieldHeight();
    d.fieldFontSize = fieldFontSize();
    d.hasPrefix = prefixIcon;
    d.prefixMinWidth = prefixIcon ? 40 : 7.5;
    d.hasSuffix = suffix;
    d.onClear = std::move(onClear);
    d.postWidget = postWidget;
    // Tests d.onClear because the parameter was moved from above. One trailing item of the three
    // is enough to widen the area from 7.5 to 40.
    d.suffixMinWidth = (d.onClear || suffix || postWidget) ? 40 : 7.5;
    // The icon is slightly larger than the text: a font size of 14 gives 17.
    d.clearIconSize = fieldFontSize() + 3;
    d.clearIconPadding = QMarginsF(6, 6, 2, 6);
    d.filled = decorationType == TInputDecorationType::filled;
    if (fillColor)
        d.fillColor = fillColor(states);
    return d;
}

TInputFieldTheme TInputFieldTheme::defaultTheme(const TColorScheme &scheme)
{
    TInputFieldTheme t;
    t.size = TInputSize::md;
    t.decorationType = TInputDecorationType::filled;
    t.labelPosition = TLabelPosition::floating;
    const QColor error = scheme.error.color();
    const QColor primary = scheme.primary.color();
    const QColor outline = scheme.outline;
    const QColor outlineVariant = scheme.outlineVariant;
    // The first match wins: error, then focus, then disabled. The default type is filled, for
    // which buildInputBorder draws no side, so these colours show once copyWith picks outline or
    // underline. The colours are captured by value, so the function does not depend on the scheme
    // after this call.
    t.borderColor = [=](TControlStates s) {
        if (s.testFlag(TControlState::error))
            return error;
        if (s.testFlag(TControlState::focused))
            return primary;
        if (s.testFlag(TControlState::disabled))
            return outlineVariant;
        return outline;
    };
    // Width looks at focus alone, so a focused field with an error has the error colour at width
    // 2.
    t.borderWidth = [](TControlStates s) { return s.testFlag(TControlState::focused) ? 2.0 : 1.0; };
    t.borderRadius = [](TControlStates) { return 8.0; };
    const QColor surface = scheme.surface;
    const QColor errorContainer = scheme.errorContainer;
    const QColor lowest = scheme.surfaceContainerLowest;
    // Here disabled comes before error, the reverse of the border: a field with both states gets
    // the plain surface fill, and its label below also drops the error colour.
    t.fillColor = [=](TControlStates s) {
        if (s.testFlag(TControlState::disabled))
            return surface;
        if (s.testFlag(TControlState::error))
            return errorContainer;
        return lowest;
    };
    const QColor onSurfaceVariant = scheme.onSurfaceVariant;
    t.labelStyle = [=](TControlStates s) {
        const bool erroneous = s.testFlag(TControlState::error) && !s.testFlag(TControlState::disabled);
        return TTextStyle{erroneous ? error : onSurfaceVariant, 14, QFont::Medium};
    };
    // Copies the function as it is now, so labelStyle must be set before this line.
    t.tagStyle = t.labelStyle;
    // Alpha is out of 255: helper text is about 78 percent opaque and the hint, at 150, about 59
    // percent.
    t.helperStyle = TTextStyle{withAlpha(onSurfaceVariant, 200), 12};
    t.errorStyle = TTextStyle{error, 12};
    t.hintStyle = TTextStyle{withAlpha(onSurfaceVariant, 150), 14};
    // The builders take the styles by value, so the styles must be complete by now, and changing
    // labelStyle or errorStyle on a theme later does not alter what its builders draw. The error
    // style also serves as the style of the required mark.
    t.labelBuilder = buildLabelBuilder(t.labelStyle, t.tagStyle, t.errorStyle);
    t.helperTextBuilder = buildHelperTextBuilder(t.helperStyle, QMarginsF(12, 22, 12, 8));
    t.errorsBuilder = buildErrorsBuilder(t.errorStyle, QMarginsF(12, 22, 12, 8));
    return t;
}
