#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// A spinning arc for a wait of unknown length. It turns only while shown.
class TProgressIndicator : public QWidget
{
public:
    explicit TProgressIndicator(double size = 36, std::optional<QColor> color = std::nullopt,
                                QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    double m_size;
    std::optional<QColor> m_color; // the scheme's primary
    QVariantAnimation *m_turn;
    double m_angle = 0;
};
