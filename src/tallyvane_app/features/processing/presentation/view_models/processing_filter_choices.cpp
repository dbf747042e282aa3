#include "features/processing/presentation/view_models/processing_filter_choices.h"

#include "features/trades_person/presentation/controllers/trades_person_controller.h"
#include "features/work_centre/presentation/controllers/work_centre_controller.h"
#include "features/work_orders/presentation/controllers/work_order_controller.h"

#include <QStringList>

namespace {
QString joined(const QStringList &parts, const QString &separator)
{
    QStringList present;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            present.append(part);
    return present.join(separator);
}

// One page mapped to choices; a failed page (a throw) reaches the select's list.
// A plain function: its arguments live in its frame, not in a lambda that may go.
template<class Controller>
QCoro::Task<TLoadResult<ProcessingFilterChoice>> loadPage(std::shared_ptr<Controller> controller,
                                                          ViewContext context, TLoadOptions options)
{
    const auto page = co_await controller->loadMore(options, context);
    TLoadResult<ProcessingFilterChoice> out;
    out.items.reserve(page.items.size());
    for (const auto &item : page.items)
        out.items.append(ProcessingFilterChoices::of(item));
    out.totalItems = page.totalItems;
    out.hasNextPage = page.hasNextPage;
    co_return out;
}

template<class Controller>
ProcessingFilterChoices::Loader mapped(std::shared_ptr<Controller> controller, ViewContext context)
{
    return [controller, context](TLoadOptions options) { return loadPage(controller, context, options); };
}
} // namespace

ProcessingFilterChoice ProcessingFilterChoices::of(const WorkCentreViewModel &centre)
{
    return {centre.code, joined({centre.code, centre.description.value_or(QString())}, QStringLiteral(" - "))};
}

ProcessingFilterChoice ProcessingFilterChoices::of(const WorkOrderViewModel &order)
{
    return {order.number, order.filterLabel()};
}

ProcessingFilterChoice ProcessingFilterChoices::of(const TradesPersonViewModel &person)
{
    const QString name = joined({person.firstName, person.lastName}, QStringLiteral(" "));
    return {person.number, joined({person.number, name}, QStringLiteral(" - "))};
}

ProcessingFilterChoices::Loader ProcessingFilterChoices::workCentres(std::shared_ptr<WorkCentreController> c,
                                                                     ViewContext context)
{
    return mapped(std::move(c), context);
}

ProcessingFilterChoices::Loader ProcessingFilterChoices::workOrders(std::shared_ptr<WorkOrderController> c,
                                                                    ViewContext context)
{
    return mapped(std::move(c), context);
}

ProcessingFilterChoices::Loader ProcessingFilterChoices::tradesPersons(std::shared_ptr<TradesPersonController> c,
                                                                       ViewContext context)
{
    return mapped(std::move(c), context);
}
