/*
 * Declares what the work-order-time use cases call: the list operations inherited from the shared
 * repository interface, plus a single and a bulk create. The single create answers with an
 * optional entity, the bulk create with raw JSON.
 */
#pragma once

#include "core/records/record_repository.h"
#include "features/work_order_times/data/models/bulk_work_order_time_request_model.h"
#include "features/work_order_times/work_order_time_record.h"

class WorkOrderTimeRepository : public RecordListRepository<WorkOrderTimeRecord>
{
public:
    virtual QCoro::Task<std::optional<WorkOrderTimeEntity>> createWorkOrderTime(WorkOrderTimeRequestModel request,
                                                                                ViewContext context) = 0;
    // Throws on any failure (see WorkOrderTimeRemoteDataSource::bulkCreate).
    virtual QCoro::Task<Json> bulkCreate(BulkWorkOrderTimeRequestModel request, ViewContext context) = 0;
};
