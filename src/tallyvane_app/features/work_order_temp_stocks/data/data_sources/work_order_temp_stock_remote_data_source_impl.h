/*
 * Carries out the processing-stock calls over one shared ApiClient, its only state, so no call
 * here depends on an earlier one.
 */
#pragma once

#include "features/work_order_temp_stocks/data/data_sources/work_order_temp_stock_remote_data_source.h"

#include <memory>

/* A forward declaration is enough, as this header only holds a shared_ptr to the client. */
class ApiClient;

class WorkOrderTempStockRemoteDataSourceImpl : public WorkOrderTempStockRemoteDataSource
{
public:
    explicit WorkOrderTempStockRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<PaginatedResult<WorkOrderTempStockModel>>
    getWorkOrderTempStocks(WorkOrderTempStockSearchRequest request, ViewContext context) override;
    QCoro::Task<PaginatedResult<WorkOrderTempStockModel>>
    getConvertedTempStocks(WorkOrderTempStockSearchRequest request, ViewContext context) override;
    /* The id is passed apart from the request because the body has no field for it; it goes into
       the path. */
    QCoro::Task<WorkOrderTempStockModel> update(QString id, UpdateWorkOrderTempStockRequestModel request,
                                                ViewContext context) override;
    QCoro::Task<bool> bulkUpdate(QStringList tempStockIds, ViewContext context) override;

private:
    std::shared_ptr<ApiClient> m_apiClient;
};
