#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/work_order_temp_stocks/data/models/update_work_order_temp_stock_request_model.h"
#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"
#include "qo_widgets/base/view_context.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

// The processing-stock calls of the service. The list and update calls throw when the
// service answers nothing usable; the caller decides what the user sees.
class WorkOrderTempStockRemoteDataSource
{
public:
    virtual ~WorkOrderTempStockRemoteDataSource() = default;

    virtual QCoro::Task<PaginatedResult<WorkOrderTempStockModel>>
    getWorkOrderTempStocks(WorkOrderTempStockSearchRequest request, ViewContext context) = 0;
    virtual QCoro::Task<PaginatedResult<WorkOrderTempStockModel>>
    getConvertedTempStocks(WorkOrderTempStockSearchRequest request, ViewContext context) = 0;
    virtual QCoro::Task<WorkOrderTempStockModel> update(QString id, UpdateWorkOrderTempStockRequestModel request,
                                                        ViewContext context) = 0;
    // False when the service did not accept the request.
    virtual QCoro::Task<bool> bulkUpdate(QStringList tempStockIds, ViewContext context) = 0;
};
