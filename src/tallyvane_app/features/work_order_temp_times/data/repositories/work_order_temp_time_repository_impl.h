/*
 * Declares the repository that fulfils the domain interface by delegating to a remote data source,
 * returning entities where that source returns models. It depends on the abstract source alone,
 * which keeps the transport out of this header.
 */
#pragma once

#include "features/work_order_temp_times/domain/repositories/work_order_temp_time_repository.h"

#include <memory>

/* Declared only, because the shared_ptr member needs no complete type. Calls through it do, so the
   implementation includes the full header. */
class WorkOrderTempTimeRemoteDataSource;

class WorkOrderTempTimeRepositoryImpl : public WorkOrderTempTimeRepository
{
public:
    explicit WorkOrderTempTimeRepositoryImpl(std::shared_ptr<WorkOrderTempTimeRemoteDataSource> dataSource);

    QCoro::Task<PaginatedResult<WorkOrderTempTimeEntity>>
    getWorkOrderTempTimes(WorkOrderTempTimeSearchRequest request, ViewContext context) override;
    QCoro::Task<PaginatedResult<WorkOrderTempTimeEntity>>
    getConvertedTempTimes(WorkOrderTempTimeSearchRequest request, ViewContext context) override;
    QCoro::Task<std::optional<WorkOrderTempTimeEntity>>
    update(QString id, UpdateWorkOrderTempTimeRequestModel request, ViewContext context) override;
    QCoro::Task<bool> bulkUpdate(QStringList tempTimeIds, ViewContext context) override;
    QCoro::Task<PaginatedResult<RawTimeEntity>> getRawTimes(SearchRequest request, ViewContext context) override;
    QCoro::Task<> deleteRawTime(QString id, ViewContext context) override;

private:
    std::shared_ptr<WorkOrderTempTimeRemoteDataSource> m_dataSource;
};
