#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/work_order_times/data/models/bulk_work_order_time_request_model.h"
#include "features/work_order_times/domain/entities/work_order_time_entity.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <optional>

class WorkOrderTimeRepository
{
public:
    virtual ~WorkOrderTimeRepository() = default;

    virtual QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeEntity>>>
    getWorkOrderTimes(SearchRequest request, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeEntity>>>
    getArchivedWorkOrderTimes(SearchRequest request, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<WorkOrderTimeEntity>> createWorkOrderTime(WorkOrderTimeRequestModel request,
                                                                                ViewContext context) = 0;
    // Throws on any failure (see WorkOrderTimeRemoteDataSource::bulkCreate).
    virtual QCoro::Task<Json> bulkCreate(BulkWorkOrderTimeRequestModel request, ViewContext context) = 0;
    virtual QCoro::Task<bool> deleteWorkOrderTime(QString id, ViewContext context) = 0;
    virtual QCoro::Task<bool> archive(QString id, ViewContext context) = 0;
    virtual QCoro::Task<bool> unarchive(QString id, ViewContext context) = 0;
};
