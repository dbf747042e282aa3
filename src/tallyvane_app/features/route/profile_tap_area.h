#pragma once

#include <QWidget>

#include <functional>

// A transparent tap area over a view of the same size, with the pointing-hand cursor.
class ProfileTapArea : public QWidget
{
    Q_OBJECT
public:
    ProfileTapArea(QWidget *content, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};
