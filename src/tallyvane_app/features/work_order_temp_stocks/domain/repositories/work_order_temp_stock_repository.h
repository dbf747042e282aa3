/*
 * Sets the calls that the processing-stock use cases make, so they depend on this interface and
 * not on how the data is fetched. The calls return tasks and take their arguments by value, so an
 * implementation can keep or move them while the caller goes on.
 */
#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/work_order_temp_stocks/data/models/update_work_order_temp_stock_request_model.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"
#include "qo_widgets/base/view_context.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class WorkOrderTempStockRepository
{
public:
    // Virtual, so destroying an implementation through this type runs its own destructor.
    virtual ~WorkOrderTempStockRepository() = default;

    // Failures pass through as exceptions.
    virtual QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>>
    getWorkOrderTempStocks(WorkOrderTempStockSearchRequest request, ViewContext context) = 0;
    virtual QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>>
    getConvertedTempStocks(WorkOrderTempStockSearchRequest request, ViewContext context) = 0;
    // Nothing when the update failed in any way.
    virtual QCoro::Task<std::optional<WorkOrderTempStockEntity>>
    update(QString id, UpdateWorkOrderTempStockRequestModel request, ViewContext context) = 0;
    virtual QCoro::Task<bool> bulkUpdate(QStringList tempStockIds, ViewContext context) = 0;
};
