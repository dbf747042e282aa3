#pragma once

#include <QWidget>

class QVariantAnimation;

// The loading placeholder of an image: a light band sweeping across once every 1.4 s.
class TImageShimmer : public QWidget
{
    Q_OBJECT
public:
    TImageShimmer(double width, double height, QWidget *parent = nullptr);

    double value() const { return m_t; }
    // Horizontal gradient ends in the box's alignment units (-1 left .. 1 right).
    static std::pair<double, double> gradientRange(double t) { return {3.5 * t - 1.5, 3.5 * t - 0.5}; }

    static constexpr int periodMs = 1400;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_animation;
    double m_t = 0;
};
