#include "qo_widgets/widgets/modal/t_modal_route.h"

#include "qo_widgets/widgets/modal/t_modal.h"

#include <QCoreApplication>
#include <QTimer>

TModalRoute::TModalRoute(QObject *parent) : QObject(parent) {}

TModalRoute::~TModalRoute()
{
    // A window that goes away takes its dialogs along: the caller still gets its answer.
    close();
}

void TModalRoute::setModal(TModal *modal)
{
    m_modal = modal;
}

void TModalRoute::close(std::optional<std::any> result)
{
    if (m_state->closed)
        return;
    m_state->closed = true;
    m_state->result = std::move(result);
    if (m_modal) {
        m_modal->hide();
        m_modal->deleteLater();
    }
    if (std::coroutine_handle<> h = std::exchange(m_state->waiting, {})) {
        QTimer::singleShot(0, QCoreApplication::instance(), [h] { h.resume(); });
    }
    emit closed();
    deleteLater();
}
