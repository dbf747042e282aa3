/*
 * Forwards a bulk update to the repository and returns its task unchanged, so its answer and its
 * exceptions reach the caller.
 */
#include "features/work_order_temp_stocks/domain/use_cases/bulk_update_temp_stock_use_case.h"

BulkUpdateTempStockUseCase::BulkUpdateTempStockUseCase(std::shared_ptr<WorkOrderTempStockRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<bool> BulkUpdateTempStockUseCase::call(QStringList tempStockIds, ViewContext context)
{
    return m_repository->bulkUpdate(std::move(tempStockIds), std::move(context));
}
