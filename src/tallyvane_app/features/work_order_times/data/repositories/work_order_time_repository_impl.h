/*
 * Adds the single and the bulk create to the shared list repository, whose template arguments name
 * the record, the interface it implements and the data source behind remote(). The constructor is
 * inherited as well, so this class holds no state of its own.
 */
#pragma once

#include "core/records/record_repository_impl.h"
#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source.h"
#include "features/work_order_times/domain/repositories/work_order_time_repository.h"

class WorkOrderTimeRepositoryImpl
    : public RecordListRepositoryImpl<WorkOrderTimeRecord, WorkOrderTimeRepository, WorkOrderTimeRemoteDataSource>
{
public:
    using RecordListRepositoryImpl::RecordListRepositoryImpl;

    QCoro::Task<std::optional<WorkOrderTimeEntity>> createWorkOrderTime(WorkOrderTimeRequestModel request,
                                                                        ViewContext context) override
    {
        auto task = remote()->createWorkOrderTime(std::move(request), std::move(context));
        /* The answer goes to toEntity as it arrives, with no test for an absent one here. The
           named task is an lvalue and is not used again, hence the move. */
        co_return toEntity(co_await std::move(task));
    }

    QCoro::Task<Json> bulkCreate(BulkWorkOrderTimeRequestModel request, ViewContext context) override
    {
        return remote()->bulkCreate(std::move(request), std::move(context));
    }
};
