#pragma once

#include "qo_widgets/configs/theme/t_theme_type.h"

#include <QColor>
#include <QMarginsF>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QVariantAnimation;

// A tappable material icon with an optional hover colour and toggle rotation.
class TIcon : public QWidget
{
    Q_OBJECT
public:
    struct Config
    {
        QString icon;
        double size = 20;
        QMarginsF padding;
        std::function<void()> onTap;
        std::optional<QColor> color; // the scheme's on-surface variant
        // Turns when not toggled and when toggled.
        std::optional<std::pair<double, double>> rotation;
        bool toggled = false;
        int animationMs = 200;
        std::optional<QColor> backgroundColor;
        double borderRadius = 10;
        std::optional<TThemeType> hoverType;
    };

    explicit TIcon(const Config &config, QWidget *parent = nullptr);

    // The standard close button: turns the error colour under the mouse.
    static TIcon *close(std::function<void()> onTap, double size, std::optional<QMarginsF> padding = std::nullopt,
                        QWidget *parent = nullptr);

    void setConfig(const Config &config);
    const Config &config() const { return m_config; }

    bool isHovering() const { return m_hovering; }
    // The colour the glyph is painted in now.
    QColor currentColor() const;
    double currentTurns() const { return m_turns; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double targetTurns() const;
    void applyCursor();

    Config m_config;
    bool m_hovering = false;
    bool m_pressed = false;
    double m_turns = 0;
    QVariantAnimation *m_rotation;
};
