#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/work_orders/data/models/work_order_model.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <optional>

class WorkOrderRemoteDataSource
{
public:
    virtual ~WorkOrderRemoteDataSource() = default;

    // Nothing when the service gave no page or one that does not read.
    virtual QCoro::Task<std::optional<PaginatedResult<WorkOrderModel>>> getWorkOrders(SearchRequest request,
                                                                                      ViewContext context) = 0;
};
