#include "qo_widgets/mixins/t_input_field_mixin.h"

#include "qo_widgets/extensions/string_x.h"
#include "qo_widgets/widgets/text_field/t_field_wrapper.h"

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
    QWidget *labelRow = nullptr;
    const bool hasLabel = !StringX::isNullOrBlank(label) || !StringX::isNullOrBlank(config.tag);
    if (theme.labelPosition == TLabelPosition::aboveField && hasLabel && theme.labelBuilder)
        labelRow = theme.labelBuilder(set, {label, config.tag, fieldRequired(), {}}, wrapper);
    QWidget *helper = theme.helperTextBuilder ? theme.helperTextBuilder(set, config.helperText, wrapper) : nullptr;
    QWidget *errors = theme.errorsBuilder ? theme.errorsBuilder(set, fieldErrors(), wrapper) : nullptr;
    wrapper->setParts(labelRow, helper, errors);
}

TInputDecoration TInputFieldStateMixin::buildInputDecoration(bool suffix, bool prefixIcon, bool showClear,
                                                             std::function<void()> onClear,
                                                             const std::optional<QString> &hintText) const
{
    const TInputFieldMixin &config = inputFieldConfig();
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
