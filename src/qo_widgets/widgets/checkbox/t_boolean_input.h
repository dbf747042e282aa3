#pragma once

#include "qo_widgets/enum/t_input_size.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/t_focus_node.h"
#include "qo_widgets/mixins/t_focus_mixin.h"
#include "qo_widgets/mixins/t_input_validation_mixin.h"
#include "qo_widgets/mixins/t_input_value_mixin.h"

#include <QWidget>

// What a boolean input is given, in the order its parts apply.
struct TBooleanInputConfig : TInputValueMixin<bool>, TFocusMixin, TInputValidationMixin<bool>
{
    std::optional<TInputSize> size;
    bool disabled = false;
};

// The shared part of the checkbox and the switch: value, then focus, then validation;
// disposed validation, focus, value. Messages are listed under the control.
class TBooleanInput : public QWidget, public TInputValidationStateMixin<bool>
{
    Q_OBJECT
public:
    ~TBooleanInput() override;

    bool isDisabled() const { return m_base->disabled; }

protected:
    TBooleanInput(const TBooleanInputConfig *config, QWidget *parent);
    void start();
    void applyConfig(const TBooleanInputConfig &old);

    const TInputValueMixin<bool> &valueConfig() const override { return *m_base; }
    const TInputValidationMixin<bool> &validationConfig() const override { return *m_base; }
    QObject *validationContext() override { return this; }
    void rebuild() override;

    // Error lines under the control: 4 above, 12 px, "• " + message.
    int messagesHeight() const;
    void paintMessages(QPainter &painter, int top) const;
    QSize withMessages(QSize control) const;

private:
    const TBooleanInputConfig *m_base;
};
