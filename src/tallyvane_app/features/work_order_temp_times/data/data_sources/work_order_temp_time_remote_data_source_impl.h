/*
 * Declares the remote end of the processing-time and raw-time calls. Reads answer with pages of
 * wire models, writes take a record id or a list of ids, and every call is a QCoro task. The
 * repository holds this class through its base and turns the models into entities.
 */
#pragma once

#include "features/work_order_temp_times/data/data_sources/work_order_temp_time_remote_data_source.h"

#include <memory>

/* A forward declaration is enough, since shared_ptr can be declared over an incomplete type. */
class ApiClient;

class WorkOrderTempTimeRemoteDataSourceImpl : public WorkOrderTempTimeRemoteDataSource
{
public:
    explicit WorkOrderTempTimeRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<PaginatedResult<WorkOrderTempTimeModel>>
    getWorkOrderTempTimes(WorkOrderTempTimeSearchRequest request, ViewContext context) override;
    QCoro::Task<PaginatedResult<WorkOrderTempTimeModel>>
    getConvertedTempTimes(WorkOrderTempTimeSearchRequest request, ViewContext context) override;
    QCoro::Task<WorkOrderTempTimeModel> update(QString id, UpdateWorkOrderTempTimeRequestModel request,
                                               ViewContext context) override;
    QCoro::Task<bool> bulkUpdate(QStringList tempTimeIds, ViewContext context) override;
    QCoro::Task<PaginatedResult<RawTimeModel>> getRawTimes(SearchRequest request, ViewContext context) override;
    QCoro::Task<> deleteRawTime(QString id, ViewContext context) override;

private:
    std::shared_ptr<ApiClient> m_apiClient;
};
