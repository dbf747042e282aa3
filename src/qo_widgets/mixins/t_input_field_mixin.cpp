/*
 * Turns a field's live state into a set of theme states and hands that set, with the label, tag,
 * helper text and errors, to the theme's builders. The wrapper parts and the decoration both start
 * from states(), so they agree on what is focused, disabled, selected or in error. The field
 * supplies its facts through virtual hooks, and nothing is stored here.
 */
#include "qo_widgets/mixins/t_input_field_mixin.h"

#include "qo_widgets/extensions/string_x.h"
#include "qo_widgets/widgets/field_wrapper/t_field_wrapper.h"

TControlStates TInputFieldStateMixin::states() const
{
    TControlStates set;
    if (stateFocused())
        set |= TControlState::focused;
    if (stateHasErrors())
        set |= TControlState::error;
    if (inputFieldConfig().disabled)
        set |= TControlState::disabled;
    if (stateHasValue())
        set |= TControlState::selected;
    return set;
}

void TInputFieldStateMixin::buildWrapper(TFieldWrapper *wrapper) const
{
    const TInputFieldTheme &theme = wTheme();
    const TControlStates set = states();
    const TInputFieldMixin &config = inputFieldConfig();
    const std::optional<QString> label = fieldLabel();
    // A tag alone is enough for a label row, even when the label is blank.
    const bool hasLabel = !StringX::isNullOrBlank(label) || !StringX::isNullOrBlank(config.tag);
    const bool wantsLabel = theme.labelPosition == TLabelPosition::aboveField && hasLabel && theme.labelBuilder;
    const TInputLabelParts parts{label, config.tag, fieldRequired(), {}};
    const QStringList errors = fieldErrors();
    // Views that show the same texts take the new look in place: a theme switch repaints
    // every field of a page, and views made anew would be most of its cost.
    const auto kept = [](bool wanted, QWidget *view, const auto &restyle) {
        // A part can stay in two cases: it is wanted, exists and the theme restyled it, or it is
        // unwanted and absent. If a new theme has no errorsBuilder but an error view exists, !view
        // is false and the parts are built anew.
        return wanted ? view && restyle(view) : !view;
    };
    // The checks stop at the first part that can't stay. All three parts are then replaced
    // together below, including one that was just restyled.
    if (!wrapper->hasHeldParts()
        && kept(
            wantsLabel, wrapper->labelRow(),
            [&](QWidget *view) { return TInputFieldTheme::restyleLabel(theme.labelBuilder, view, set, parts); })
        && kept(bool(theme.helperTextBuilder), wrapper->helper(),
                [&](QWidget *view) {
                    return TInputFieldTheme::restyleHelperText(theme.helperTextBuilder, view, set,
                                                               config.helperText);
                })
        && kept(bool(theme.errorsBuilder), wrapper->errors(), [&](QWidget *view) {
               return TInputFieldTheme::restyleErrors(theme.errorsBuilder, view, set, errors);
           }))
        return;
    QWidget *labelRow = wantsLabel ? theme.labelBuilder(set, parts, wrapper) : nullptr;
    QWidget *helper = theme.helperTextBuilder ? theme.helperTextBuilder(set, config.helperText, wrapper) : nullptr;
    QWidget *errorLines = theme.errorsBuilder ? theme.errorsBuilder(set, errors, wrapper) : nullptr;
    wrapper->setParts(labelRow, helper, errorLines);
}

TInputDecoration TInputFieldStateMixin::buildInputDecoration(bool suffix, bool prefixIcon, bool showClear,
                                                             std::function<void()> onClear,
                                                             const std::optional<QString> &hintText) const
{
    const TInputFieldMixin &config = inputFieldConfig();
    // A given hint wins over fieldHintText() even when its text is empty, because only the
    // presence of the optional is tested.
    return wTheme().buildInputDecoration(states(), suffix, prefixIcon, fieldRequired(), fieldLabel(),
                                         clearAction(showClear, std::move(onClear)),
                                         hintText ? hintText : fieldHintText(), config.tag);
}

std::function<void()> TInputFieldStateMixin::clearAction(bool showClear, std::function<void()> onClear) const
{
    // A disabled field offers no clearing.
    const TInputFieldMixin &config = inputFieldConfig();
    return config.clearable && showClear && !config.disabled ? std::move(onClear) : std::function<void()>();
}
