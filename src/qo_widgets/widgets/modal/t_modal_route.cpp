#include "qo_widgets/widgets/modal/t_modal_route.h"

#include "qo_widgets/widgets/modal/t_focus_return.h"
#include "qo_widgets/widgets/modal/t_modal.h"

#include <QCoreApplication>
#include <QTimer>

TModalRoute::TModalRoute(QObject *parent) : QObject(parent) {}

TModalRoute::~TModalRoute()
{
    // A window that goes away takes its dialogs along: the caller still gets its answer.
    finishClose(std::nullopt, false);
}

void TModalRoute::setModal(TModal *modal)
{
    m_modal = modal;
}

void TModalRoute::setFocusReturn(TFocusReturn *focusReturn)
{
    m_focusReturn = focusReturn;
}

QWidget *TModalRoute::opener() const
{
    return m_focusReturn ? m_focusReturn->opener() : nullptr;
}

void TModalRoute::close(std::optional<std::any> result)
{
    finishClose(std::move(result), true);
}

void TModalRoute::finishClose(std::optional<std::any> result, bool giveFocusBack)
{
    if (m_state->closed)
        return;
    m_state->closed = true;
    m_state->result = std::move(result);
    const std::shared_ptr<State> state = m_state;
    auto finish = [state] {
        state->gone = true;
        if (std::coroutine_handle<> h = std::exchange(state->waiting, {}))
            QTimer::singleShot(0, QCoreApplication::instance(), [h] { h.resume(); });
    };
    if (m_focusReturn) {
        // Handed back before the dialog hides: hiding it with the keyboard inside would
        // send the keyboard on to whatever follows it in the window.
        QWidget *focus = m_modal ? m_modal->window()->focusWidget() : nullptr;
        if (giveFocusBack && m_modal && (!focus || focus == m_modal || m_modal->isAncestorOf(focus)))
            m_focusReturn->restore();
        else
            m_focusReturn->release();
    }
    if (m_modal) {
        // The caller waits for the widgets themselves, not for a number of turns: a close
        // posted outside an event loop has its deletion delivered later than one inside.
        QObject::connect(m_modal, &QObject::destroyed, finish);
        m_modal->hide();
        m_modal->deleteLater();
    } else {
        finish();
    }
    emit closed();
    deleteLater();
}
