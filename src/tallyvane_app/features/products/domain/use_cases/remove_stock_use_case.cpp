/*
 * Forwards a stock removal to the repository; the quantity is neither negated nor compared with
 * the current stock before it goes out.
 */
#include "features/products/domain/use_cases/remove_stock_use_case.h"

RemoveStockUseCase::RemoveStockUseCase(std::shared_ptr<ProductRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<RemoveStockResponseModel>> RemoveStockUseCase::call(RemoveStockRequestModel request,
                                                                              ViewContext context)
{
    return m_repository->removeStock(std::move(request), std::move(context));
}
