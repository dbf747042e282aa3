/*
 * Declares a single-line text field over an optional string, and the config that adds its look and
 * its handling of empty text to the shared input settings.
 */
#pragma once

#include "qo_widgets/widgets/text_field/t_text_input_control.h"

struct TTextFieldConfig : TTextInputConfig<QString>
{
    // Empty text reports no value (else the empty text).
    bool nullable = true;
    // From here on, the settings adjust the context's theme and have no effect when the config
    // brings its own.
    std::optional<TInputSize> size;
    std::optional<TInputDecorationType> decorationType;
    std::optional<TLabelPosition> labelPosition;
    TInputFieldTheme::ViewBuilder postWidget;
    bool obscureText = false;
};

// A single-line text input.
class TTextField : public TTextInputControl<QString, TTextFieldConfig>
{
    Q_OBJECT
public:
    using Config = TTextFieldConfig;

    explicit TTextField(const Config &config = Config(), QWidget *parent = nullptr);

    // What the clear icon does.
    void clear();

protected:
    TTextEditingController *buildTextController() override;
    TTextFieldTheme resolveTheme(const QWidget *context) const override;
    void onExternalValueChanged(const Value &value) override;
    void build() override;

private:
    void handleChanged(const QString &text);
};
