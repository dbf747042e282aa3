#pragma once

#include "core/records/record_remote_data_source.h"
#include "features/work_order_times/data/models/bulk_work_order_time_request_model.h"
#include "features/work_order_times/work_order_time_record.h"

// The record list calls plus the creations of the processing flows. Every operation
// but bulkCreate catches its failures and answers nothing; bulkCreate lets every
// failure through.
class WorkOrderTimeRemoteDataSource : public RecordListRemoteDataSource<WorkOrderTimeRecord>
{
public:
    virtual QCoro::Task<std::optional<WorkOrderTimeModel>> createWorkOrderTime(WorkOrderTimeRequestModel request,
                                                                               ViewContext context) = 0;
    // The reply object; throws when the request failed or the reply is not an object.
    virtual QCoro::Task<Json> bulkCreate(BulkWorkOrderTimeRequestModel request, ViewContext context) = 0;
};
