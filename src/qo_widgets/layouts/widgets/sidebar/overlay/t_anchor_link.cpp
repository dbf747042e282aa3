#include "qo_widgets/layouts/widgets/sidebar/overlay/t_anchor_link.h"

#include <QEvent>
#include <QTimer>

TAnchorLink::TAnchorLink(QWidget *anchor, QWidget *follower, std::function<void(const QPoint &)> place,
                         std::function<void()> lost)
    : QObject(follower), m_anchor(anchor), m_follower(follower), m_place(std::move(place)), m_lost(std::move(lost))
{
    // A scroll moves the scrolled content, not the row inside it: watch the whole chain up
    // to the widget the follower floats in.
    QWidget *top = follower->parentWidget();
    for (QWidget *widget = anchor; widget && widget != top; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_watched.append(widget);
    }
    connect(anchor, &QObject::destroyed, this, &TAnchorLink::loseOnce);
    follow();
}

void TAnchorLink::follow()
{
    QWidget *top = m_follower->parentWidget();
    if (!m_anchor || !top)
        return;
    m_place(m_anchor->mapTo(top, QPoint(m_anchor->width(), 0)));
}

bool TAnchorLink::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: follow(); break;
    case QEvent::Hide: loseOnce(); break;
    default: break;
    }
    return false;
}

void TAnchorLink::loseOnce()
{
    if (m_lostReported)
        return;
    m_lostReported = true;
    for (const QPointer<QWidget> &widget : std::as_const(m_watched)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    // Not from inside the event: lost usually deletes the follower, and this with it.
    QTimer::singleShot(0, m_follower, m_lost);
}
