#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include <optional>

class QPainter;
class QVBoxLayout;
class TThemeWatcher;

struct TCardConfig
{
    std::optional<QMarginsF> margin; // left 0, top 0, right 0, bottom 8
    double elevation = 0;
    std::optional<double> borderRadius; // 8
    std::optional<QColor> color; // the scheme's surface
    QMarginsF padding;
    std::optional<QColor> shadowColor; // the scheme's shadow, black when it has none
    std::optional<QColor> borderColor; // outline variant at alpha 75
};

// A framed surface: toasts, popups and table cards are drawn on it. It takes the full
// width it is given.
class TCard : public QWidget
{
    Q_OBJECT
public:
    using Config = TCardConfig;

    explicit TCard(const Config &config = {}, QWidget *child = nullptr, QWidget *parent = nullptr);

    void setConfig(const Config &config);
    const Config &config() const { return m_config; }

    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }

    // The values in use, defaults resolved against the current theme.
    QMarginsF resolvedMargin() const;
    double resolvedRadius() const;
    QColor resolvedColor() const;
    QColor resolvedShadowColor() const;
    QColor resolvedBorderColor() const;
    // The surface inside the margin.
    QRectF surfaceRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The fill, border and box shadow, without the elevation's shadow around them.
    void paintSurface(QPainter &painter) const;

private:
    void applyMargins();

    Config m_config;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_child;
};
