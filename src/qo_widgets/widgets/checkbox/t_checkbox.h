#pragma once

#include "qo_widgets/widgets/checkbox/t_boolean_input.h"

struct TCheckboxConfig : TBooleanInputConfig
{
    // Absent counts as the undecided state and takes part in the cycle.
    bool tristate = false;
};

// A small square box with an optional label to its right.
class TCheckbox : public TBooleanInput
{
    Q_OBJECT
public:
    using Config = TCheckboxConfig;

    explicit TCheckbox(const Config &config = Config(), QWidget *parent = nullptr);

    void setConfig(const Config &config);
    const Config &config() const { return m_config; }

    // The size's scale of the box and the label's font size.
    static double scaleOf(TInputSize size);
    static double labelFontSize(TInputSize size);
    TInputSize size() const { return m_config.size.value_or(TInputSize::md); }
    // Qt::Checked, Qt::Unchecked or Qt::PartiallyChecked as drawn.
    Qt::CheckState shownState() const;
    QColor borderColor() const;
    // What a tap does.
    void toggle();
    // The box as drawn, scaled by the size; its focus shadow lies around it.
    QRectF paintedBoxRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRectF boxRect() const;

    Config m_config;
};
