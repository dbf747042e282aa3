#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/work_orders/domain/entities/work_order_entity.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <optional>

class WorkOrderRepository
{
public:
    virtual ~WorkOrderRepository() = default;

    virtual QCoro::Task<std::optional<PaginatedResult<WorkOrderEntity>>> getWorkOrders(SearchRequest request,
                                                                                       ViewContext context) = 0;
};
