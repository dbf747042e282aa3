#pragma once

#include "qo_widgets/configs/theme/t_control_states.h"
#include "qo_widgets/widgets/button/t_button_config.h"

#include <QAbstractButton>
#include <QPointer>

class QVariantAnimation;
class TTooltipController;

// The toolkit's push button: themed look, icon and label, toggle, loading spinner, a
// one-second guard against repeated presses, a short shrink when pressed, and a tooltip.
class TButton : public QAbstractButton
{
    Q_OBJECT
public:
    using Config = TButtonConfig;

    explicit TButton(const Config &config = Config(), QWidget *parent = nullptr);
    ~TButton() override;

    void setConfig(const Config &config);
    const Config &config() const { return m_config; }

    // The look in use, resolved from the configuration and the theme.
    TButtonSize resolvedSize() const;
    TWidgetTheme resolvedWidgetTheme() const;
    TButtonTheme resolvedButtonTheme() const;
    QString shownIcon() const;
    // The label shown now; empty when none.
    QString shownLabel() const;

    TControlStates states() const;
    bool isLoading() const { return m_loading; }
    bool isActive() const { return m_active; }
    double scale() const { return m_scale; }
    TTooltipController *tooltipController() const { return m_tooltip; }

    // Minimum time between two accepted presses.
    static constexpr qint64 pressGuardMs = 1000;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void handlePress();
    void applyConfig(const Config *old);
    void setActive(bool active);
    void playPressAnimation();
    void setLoading(bool loading);
    QSizeF contentSize() const;
    QFont labelFont() const;

    Config m_config;
    bool m_loading = false;
    bool m_active = false;
    bool m_selected = false;
    bool m_hovered = false;
    std::optional<qint64> m_lastPressMs;
    double m_scale = 1.0;
    QVariantAnimation *m_press = nullptr;
    QVariantAnimation *m_spinner = nullptr;
    QVariantAnimation *m_iconSwitch = nullptr;
    double m_spinAngle = 0;
    double m_iconSwitchT = 1.0;
    QString m_previousIcon;
    QString m_lastIcon;
    TTooltipController *m_tooltip = nullptr;
    // Disabled while it had the keyboard, which Qt then hands on: the widget that got it,
    // so that it comes back when the button is enabled again and nobody moved it since.
    bool m_handedFocus = false;
    QPointer<QWidget> m_focusHandedTo;
};
