#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/work_order_times/data/models/bulk_work_order_time_request_model.h"
#include "features/work_order_times/data/models/work_order_time_model.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <optional>

// The work-order-time service calls. Every operation but bulkCreate catches its
// failures and answers nothing or false; bulkCreate lets every failure through.
class WorkOrderTimeRemoteDataSource
{
public:
    virtual ~WorkOrderTimeRemoteDataSource() = default;

    virtual QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeModel>>>
    getWorkOrderTimes(SearchRequest request, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeModel>>>
    getArchivedWorkOrderTimes(SearchRequest request, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<WorkOrderTimeModel>> createWorkOrderTime(WorkOrderTimeRequestModel request,
                                                                               ViewContext context) = 0;
    // The reply object; throws when the request failed or the reply is not an object.
    virtual QCoro::Task<Json> bulkCreate(BulkWorkOrderTimeRequestModel request, ViewContext context) = 0;
    virtual QCoro::Task<bool> deleteWorkOrderTime(QString id, ViewContext context) = 0;
    virtual QCoro::Task<bool> archive(QString id, ViewContext context) = 0;
    virtual QCoro::Task<bool> unarchive(QString id, ViewContext context) = 0;
};
