#pragma once

#include "features/work_order_times/domain/repositories/work_order_time_repository.h"

#include <memory>

class WorkOrderTimeRemoteDataSource;

class WorkOrderTimeRepositoryImpl : public WorkOrderTimeRepository
{
public:
    explicit WorkOrderTimeRepositoryImpl(std::shared_ptr<WorkOrderTimeRemoteDataSource> remote);

    QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeEntity>>>
    getWorkOrderTimes(SearchRequest request, ViewContext context) override;
    QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeEntity>>>
    getArchivedWorkOrderTimes(SearchRequest request, ViewContext context) override;
    QCoro::Task<std::optional<WorkOrderTimeEntity>> createWorkOrderTime(WorkOrderTimeRequestModel request,
                                                                        ViewContext context) override;
    QCoro::Task<Json> bulkCreate(BulkWorkOrderTimeRequestModel request, ViewContext context) override;
    QCoro::Task<bool> deleteWorkOrderTime(QString id, ViewContext context) override;
    QCoro::Task<bool> archive(QString id, ViewContext context) override;
    QCoro::Task<bool> unarchive(QString id, ViewContext context) override;

private:
    std::shared_ptr<WorkOrderTimeRemoteDataSource> m_remote;
};
