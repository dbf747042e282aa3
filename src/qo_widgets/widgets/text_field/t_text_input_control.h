#pragma once

#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/t_focus_node.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/mixins/t_focus_mixin.h"
#include "qo_widgets/mixins/t_input_field_mixin.h"
#include "qo_widgets/mixins/t_input_validation_mixin.h"
#include "qo_widgets/mixins/t_input_value_mixin.h"
#include "qo_widgets/widgets/field_wrapper/t_field_wrapper.h"
#include "qo_widgets/widgets/text_field/t_field_editor.h"
#include "qo_widgets/widgets/text_field/t_text_field_mixin.h"

#include <QShowEvent>
#include <QVBoxLayout>
#include <QWidget>

// The settings every text-like control takes, in the order its parts apply.
template<typename V>
struct TTextInputConfig : TInputFieldMixin,
                          TFocusMixin,
                          TTextFieldMixin,
                          TInputValueMixin<V>,
                          TInputValidationMixin<V>
{
};

// A text-like control: labelled field, focus, text controller, value and validation,
// started in that order and disposed in the reverse of value, text controller, focus.
template<typename V, typename Config>
class TTextInputControl : public QWidget, public TTextFieldStateMixin, public TInputValidationStateMixin<V>
{
public:
    using Value = std::optional<V>;

    const Config &config() const { return m_config; }

    void setConfig(const Config &config)
    {
        const Config old = m_config;
        m_config = config;
        invalidateTextField();
        this->updateValueConfig(old);
        this->updateValidationConfig();
        rebuild();
    }

    ~TTextInputControl() override
    {
        this->disposeValidation();
        this->disposeValue();
        disposeTextController();
        this->disposeFocus();
    }

protected:
    TTextInputControl(const Config &config, QWidget *parent) : QWidget(parent), m_config(config)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    // Called once by the control's constructor, when its hooks are in place.
    void start(QWidget *prefixIcon = nullptr, QWidget *suffix = nullptr, bool hasSuffix = false)
    {
        this->startFocus(m_config.focusNode, this);
        startTextController(this);
        TFieldWrapper *field = createTextField(this, prefixIcon, suffix, hasSuffix);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(field);
        setFocusProxy(editor());
        this->focusNode()->attach(editor());
        this->startValue();
        // The theme, and the window's width: a narrow window scales every text.
        new TThemeWatcher(this, [this] {
            invalidateTextField();
            rebuild();
        });
        m_started = true;
        rebuild();
    }

    // The control's own build step: calls buildTextField with its handlers.
    virtual void build() = 0;

    void rebuild() override
    {
        if (m_started)
            build();
    }

    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (m_config.autoFocus && !m_autoFocused) {
            m_autoFocused = true;
            editor()->setFocus(Qt::OtherFocusReason);
        }
    }

    // The mixins read the configuration through these.
    const TInputFieldMixin &inputFieldConfig() const override { return m_config; }
    const TTextFieldMixin &textFieldConfig() const override { return m_config; }
    const TInputValueMixin<V> &valueConfig() const override { return m_config; }
    const TInputValidationMixin<V> &validationConfig() const override { return m_config; }
    QObject *validationContext() override { return this; }
    std::optional<QString> fieldLabel() const override { return m_config.label; }
    bool fieldRequired() const override { return m_config.isRequired; }
    bool stateFocused() const override { return this->isFocused(); }
    bool stateHasErrors() const override { return this->hasErrors(); }
    bool stateHasValue() const override { return this->hasValue(); }
    QStringList fieldErrors() const override { return this->errorsNotifier.value(); }

    Config m_config;

private:
    bool m_started = false;
    bool m_autoFocused = false;
};
