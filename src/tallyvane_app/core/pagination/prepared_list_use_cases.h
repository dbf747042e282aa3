#pragma once

#include "qo_widgets/base/view_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <utility>

// The use cases a prepared list reads and saves its rows through: the pages of the
// Active and the Sent list, and the PUT of one row.
template<class GetActive, class GetConverted, class Update>
struct PreparedListUseCases
{
    std::shared_ptr<GetActive> getActive;
    std::shared_ptr<GetConverted> getConverted;
    std::shared_ptr<Update> update;

    template<class Request>
    auto page(bool converted, Request request, ViewContext context) const
    {
        return converted ? getConverted->call(std::move(request), std::move(context))
                         : getActive->call(std::move(request), std::move(context));
    }

    // False when the service answered nothing.
    template<class Request>
    QCoro::Task<bool> save(QString id, Request request, ViewContext context) const
    {
        const auto saved = co_await update->call(std::move(id), std::move(request), std::move(context));
        co_return bool(saved);
    }
};
