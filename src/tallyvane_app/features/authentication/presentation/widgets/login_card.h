#pragma once

#include <QWidget>

// The sign-in card's surface: rounded, slightly translucent, with a soft shadow in the
// margin around it.
class LoginCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int shadowMargin = 16;

    explicit LoginCard(QWidget *parent = nullptr);

    // The card itself, without the shadow margin.
    QRect surfaceRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
