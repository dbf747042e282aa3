#pragma once

#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source.h"

#include <memory>

class ApiClient;

class WorkOrderTimeRemoteDataSourceImpl : public WorkOrderTimeRemoteDataSource
{
public:
    explicit WorkOrderTimeRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeModel>>>
    getWorkOrderTimes(SearchRequest request, ViewContext context) override;
    QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeModel>>>
    getArchivedWorkOrderTimes(SearchRequest request, ViewContext context) override;
    QCoro::Task<std::optional<WorkOrderTimeModel>> createWorkOrderTime(WorkOrderTimeRequestModel request,
                                                                       ViewContext context) override;
    QCoro::Task<Json> bulkCreate(BulkWorkOrderTimeRequestModel request, ViewContext context) override;
    QCoro::Task<bool> deleteWorkOrderTime(QString id, ViewContext context) override;
    QCoro::Task<bool> archive(QString id, ViewContext context) override;
    QCoro::Task<bool> unarchive(QString id, ViewContext context) override;

private:
    QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeModel>>>
    fetchPage(QString path, SearchRequest request, ViewContext context, QString failure);

    std::shared_ptr<ApiClient> m_apiClient;
};
