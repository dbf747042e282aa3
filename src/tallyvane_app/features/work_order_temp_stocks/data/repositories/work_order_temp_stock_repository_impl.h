/*
 * Declares the repository that serves processing stocks from a remote data source; the source is
 * forward-declared, so users of this header do not pull in its definition.
 */
#pragma once

#include "features/work_order_temp_stocks/domain/repositories/work_order_temp_stock_repository.h"

#include <memory>

class WorkOrderTempStockRemoteDataSource;

class WorkOrderTempStockRepositoryImpl : public WorkOrderTempStockRepository
{
public:
    explicit WorkOrderTempStockRepositoryImpl(
        std::shared_ptr<WorkOrderTempStockRemoteDataSource> remoteDataSource);

    QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>>
    getWorkOrderTempStocks(WorkOrderTempStockSearchRequest request, ViewContext context) override;
    QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>>
    getConvertedTempStocks(WorkOrderTempStockSearchRequest request, ViewContext context) override;
    QCoro::Task<std::optional<WorkOrderTempStockEntity>>
    update(QString id, UpdateWorkOrderTempStockRequestModel request, ViewContext context) override;
    QCoro::Task<bool> bulkUpdate(QStringList tempStockIds, ViewContext context) override;

private:
    /* Dereferenced without a null check by the methods, so the constructor must be given a live
       source. */
    std::shared_ptr<WorkOrderTempStockRemoteDataSource> m_remoteDataSource;
};
