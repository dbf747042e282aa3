/*
 * Wraps a widget so that a left click released over it runs a callback. The content fills the area
 * without margins and lets mouse events through to this widget.
 */
#include "features/route/profile_tap_area.h"

#include <QMouseEvent>
#include <QVBoxLayout>

ProfileTapArea::ProfileTapArea(QWidget *content, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("profileTapArea"));
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(this);
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(content);
}

void ProfileTapArea::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the area, as after dragging away, does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}
