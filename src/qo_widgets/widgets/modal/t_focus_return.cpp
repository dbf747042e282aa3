#include "qo_widgets/widgets/modal/t_focus_return.h"

#include "qo_widgets/widgets/modal/t_modal.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

TFocusReturn::TFocusReturn(QWidget *window) : QObject(window), m_window(window)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus && window)
        focus = window->focusWidget();
    if (focus && window && focus->window() == window)
        follow(focus);
    m_following = false;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!m_following || !old || old != m_target.data())
            return;
        if (now && m_target->isVisible()) {
            // The user went on from the control: nothing left to hand back.
            release();
            return;
        }
        // Hidden or destroyed with the keyboard (its row rebuilt), or the window went
        // inactive: look again once whatever replaces it is in place.
        QTimer::singleShot(0, this, &TFocusReturn::reseat);
    });
}

bool TFocusReturn::takesKeyboard(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
           && !widget->focusProxy();
}

void TFocusReturn::follow(QWidget *widget)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = widget;
    m_kind = widget->metaObject()->className();
    m_ancestors.clear();
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        m_ancestors.append(w);
        if (w->isWindow())
            break;
    }
    rememberPlace();
    widget->installEventFilter(this);
    m_following = true;
}

void TFocusReturn::rememberPlace()
{
    // A row taken out of the window (kept aside for reuse, or on its way out) has no place
    // in it: keep the last one.
    if (m_target && m_window && m_window->isAncestorOf(m_target))
        m_centre = m_target->mapTo(m_window, m_target->rect().center());
}

bool TFocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    // Its place is taken as it goes: a row scrolled since still puts its successor there.
    if (watched == m_target && event->type() == QEvent::Hide)
        rememberPlace();
    return false;
}

bool TFocusReturn::usable(const QWidget *widget) const
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    // Never into a dialog the control did not sit in (the one closing, one opened since).
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const TModal *>(w)
            && std::none_of(m_ancestors.begin(), m_ancestors.end(), [w](const auto &a) { return a == w; }))
            return false;
    return true;
}

QWidget *TFocusReturn::standIn() const
{
    for (const QPointer<QWidget> &ancestor : m_ancestors) {
        if (!ancestor || !ancestor->isVisible() || (ancestor != m_window && !m_window->isAncestorOf(ancestor)))
            continue;
        // The same kind of control at the same spot: the one built in its place.
        const QPoint at = ancestor->mapFrom(m_window, m_centre);
        for (QWidget *w = ancestor->childAt(at); w && w != ancestor; w = w->parentWidget())
            if (w->metaObject()->className() == m_kind && takesKeyboard(w) && usable(w))
                return w;
        // Else the nearest control around it that takes the keyboard (a table, a form).
        for (QWidget *w = ancestor; w; w = w->parentWidget()) {
            if (takesKeyboard(w) && usable(w))
                return w;
            if (w->isWindow())
                break;
        }
        // Else the first control inside the nearest part still shown.
        QWidget *w = ancestor;
        for (int guard = 0; guard < 100000; ++guard) {
            w = w->nextInFocusChain();
            if (!w || w == ancestor)
                break;
            if (ancestor->isAncestorOf(w) && takesKeyboard(w) && usable(w))
                return w;
        }
    }
    return nullptr;
}

void TFocusReturn::restore()
{
    if (!m_window || (!m_target && m_ancestors.isEmpty())) {
        release();
        return;
    }
    handTo(m_target && usable(m_target) ? m_target.data() : standIn());
}

void TFocusReturn::reseat()
{
    if (!m_following)
        return;
    if (!m_window) {
        release();
        return;
    }
    QWidget *focus = m_window->focusWidget();
    if (m_target && m_target->isVisible()) {
        // Still there: the window only went inactive, and gives it back when active again.
        if (!focus || focus == m_target)
            return;
        release();
        return;
    }
    handTo(standIn());
}

void TFocusReturn::handTo(QWidget *to)
{
    if (!to) {
        release();
        return;
    }
    follow(to);
    to->setFocus(Qt::OtherFocusReason);
}

void TFocusReturn::release()
{
    m_following = false;
    if (m_target)
        m_target->removeEventFilter(this);
    deleteLater();
}
