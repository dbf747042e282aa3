#pragma once

#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/base/view_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class TradesPersonController;
class WorkCentreController;
class WorkOrderController;
struct TradesPersonViewModel;
struct WorkCentreViewModel;
struct WorkOrderViewModel;

// One choice of a processing filter select: the code it filters by and its text.
struct ProcessingFilterChoice
{
    QString value;
    QString text;

    friend bool operator==(const ProcessingFilterChoice &, const ProcessingFilterChoice &) = default;
};

// The filter selects' items, read through the record features' page loaders.
struct ProcessingFilterChoices
{
    using Loader = std::function<QCoro::Task<TLoadResult<ProcessingFilterChoice>>(TLoadOptions)>;

    // "code - description", "number - description", "number - first last", each
    // part left out when empty.
    static ProcessingFilterChoice of(const WorkCentreViewModel &centre);
    static ProcessingFilterChoice of(const WorkOrderViewModel &order);
    static ProcessingFilterChoice of(const TradesPersonViewModel &person);

    static Loader workCentres(std::shared_ptr<WorkCentreController> controller, ViewContext context);
    static Loader workOrders(std::shared_ptr<WorkOrderController> controller, ViewContext context);
    static Loader tradesPersons(std::shared_ptr<TradesPersonController> controller, ViewContext context);
};
