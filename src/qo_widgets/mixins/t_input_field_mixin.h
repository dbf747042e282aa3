#pragma once

#include "qo_widgets/configs/theme/t_control_states.h"
#include "qo_widgets/configs/theme/t_input_field_theme.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TFieldWrapper;

// What a labelled field is given besides its value settings.
struct TInputFieldMixin
{
    std::optional<QString> tag;
    std::optional<QString> helperText;
    bool disabled = false;
    bool clearable = false;
};

// The state set of a labelled field, its wrapper (label row, helper and error lines)
// and its decoration, all from the field's theme.
class TInputFieldStateMixin
{
public:
    virtual ~TInputFieldStateMixin() = default;

    TControlStates states() const;
    virtual const TInputFieldTheme &wTheme() const = 0;

protected:
    virtual const TInputFieldMixin &inputFieldConfig() const = 0;
    virtual std::optional<QString> fieldLabel() const = 0;
    virtual bool fieldRequired() const = 0;
    virtual bool stateFocused() const { return false; }
    virtual bool stateHasErrors() const { return false; }
    virtual bool stateHasValue() const { return false; }
    virtual QStringList fieldErrors() const { return {}; }
    // The control's hint when it is a text-field control.
    virtual std::optional<QString> fieldHintText() const { return std::nullopt; }

    // Label row (above the field only), helper line and error lines for the current states.
    void buildWrapper(TFieldWrapper *wrapper) const;
    TInputDecoration buildInputDecoration(bool suffix, bool prefixIcon, bool showClear,
                                          std::function<void()> onClear,
                                          const std::optional<QString> &hintText) const;
    // The clear icon's action when the field offers one now, else none.
    std::function<void()> clearAction(bool showClear, std::function<void()> onClear) const;
};
