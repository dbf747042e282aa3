/*
 * Passes an edit of one stock to the repository and returns its task; an empty optional from there
 * means the update failed, and no reason comes with it.
 */
#include "features/work_order_temp_stocks/domain/use_cases/update_work_order_temp_stock_use_case.h"

UpdateWorkOrderTempStockUseCase::UpdateWorkOrderTempStockUseCase(
    std::shared_ptr<WorkOrderTempStockRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<WorkOrderTempStockEntity>>
UpdateWorkOrderTempStockUseCase::call(QString id, UpdateWorkOrderTempStockRequestModel request,
                                      ViewContext context)
{
    return m_repository->update(std::move(id), std::move(request), std::move(context));
}
