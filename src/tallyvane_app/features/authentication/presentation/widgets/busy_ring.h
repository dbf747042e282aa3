#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// A small turning progress ring, drawn in one colour while it is visible.
class BusyRing : public QWidget
{
    Q_OBJECT
public:
    explicit BusyRing(QWidget *parent = nullptr);

    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_color;
    double m_angle = 0;
    QVariantAnimation *m_turn;
};
