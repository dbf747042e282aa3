#pragma once

#include <QGraphicsEffect>

class QVariantAnimation;

// How flyouts and the sidebar tooltip open: the whole surface grows from 0.9 to full size
// around its centre while it fades in, 150 ms, easing out. Only the painting is scaled;
// the pointer regions are the final ones from the start. No closing animation.
class TOverlayEntrance : public QGraphicsEffect
{
    Q_OBJECT
public:
    static constexpr int durationMs = 150;
    static constexpr double startScale = 0.9;

    // Installs the effect on widget and starts it; the effect goes when it has played.
    static TOverlayEntrance *play(QWidget *widget);

    double scale() const { return startScale + (1 - startScale) * m_progress; }
    double opacity() const { return m_progress; }
    QVariantAnimation *animation() const { return m_animation; }

protected:
    void draw(QPainter *painter) override;

private:
    explicit TOverlayEntrance(QWidget *widget);

    double m_progress = 0;
    QVariantAnimation *m_animation;
};
