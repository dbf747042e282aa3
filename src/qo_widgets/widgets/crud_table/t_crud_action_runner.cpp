/*
 * Awaits a coroutine action and turns whatever it throws into a console warning.
 */
#include "qo_widgets/widgets/crud_table/t_crud_action_runner.h"

#include <QDebug>

#include <exception>

namespace TCrudActionRunner {

// Taken by value, so the coroutine frame keeps the callable alive while suspended.
QCoro::Task<> perform(std::function<QCoro::Task<>()> action)
{
    try {
        co_await action();
    } catch (const std::exception &e) {
        qWarning().noquote() << "__ TCrudTable action error: " + QString::fromUtf8(e.what());
    } catch (...) {
        qWarning().noquote() << "__ TCrudTable action error: unknown error";
    }
}

} // namespace TCrudActionRunner
