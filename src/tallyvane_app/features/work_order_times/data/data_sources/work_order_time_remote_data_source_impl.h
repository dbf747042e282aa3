#pragma once

#include "core/records/record_remote_data_source_impl.h"
#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source.h"

// The work-order times under "/api/WorkOrderTimes", archived and restored under
// capitalised paths. Only a reply of the expected kind succeeds; another kind fails
// quietly.
class WorkOrderTimeRemoteDataSourceImpl
    : public RecordListRemoteDataSourceImpl<WorkOrderTimeRecord, WorkOrderTimeRemoteDataSource>
{
public:
    explicit WorkOrderTimeRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<std::optional<WorkOrderTimeModel>> createWorkOrderTime(WorkOrderTimeRequestModel request,
                                                                       ViewContext context) override;
    QCoro::Task<Json> bulkCreate(BulkWorkOrderTimeRequestModel request, ViewContext context) override;
};
