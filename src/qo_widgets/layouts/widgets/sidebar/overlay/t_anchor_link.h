#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Keeps a floating widget beside the widget that opened it: place is called with the
// anchor's top-right corner (in the floating widget's parent) whenever the anchor or one
// of its ancestors moves or resizes, such as when the sidebar scrolls. When the anchor is
// hidden or destroyed, lost is called once, after the event that ended it.
class TAnchorLink : public QObject
{
    Q_OBJECT
public:
    TAnchorLink(QWidget *anchor, QWidget *follower, std::function<void(const QPoint &)> place,
                std::function<void()> lost);

    // Places the follower now.
    void follow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loseOnce();

    QPointer<QWidget> m_anchor;
    QWidget *m_follower;
    std::function<void(const QPoint &)> m_place;
    std::function<void()> m_lost;
    QList<QPointer<QWidget>> m_watched;
    bool m_lostReported = false;
};
