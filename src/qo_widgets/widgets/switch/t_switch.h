#pragma once

#include "qo_widgets/widgets/checkbox/t_boolean_input.h"

using TSwitchConfig = TBooleanInputConfig;

// A sliding on/off switch without a label. An absent value counts as off.
class TSwitch : public TBooleanInput
{
    Q_OBJECT
public:
    using Config = TSwitchConfig;

    explicit TSwitch(const Config &config = Config(), QWidget *parent = nullptr);

    void setConfig(const Config &config);
    const Config &config() const { return m_config; }

    TInputSize size() const { return m_config.size.value_or(TInputSize::sm); }
    // Layout width and height, and the painted scale, of a size.
    static QSize trackSize(TInputSize size);
    static double scaleOf(TInputSize size);
    bool isOn() const { return value().value_or(false); }
    double opacity() const { return m_config.disabled ? 0.6 : 1.0; }
    void toggle();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Config m_config;
};
