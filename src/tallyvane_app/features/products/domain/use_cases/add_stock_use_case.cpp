/*
 * Forwards a stock addition to the repository and returns its task directly, so nothing is checked
 * or changed on the way.
 */
#include "features/products/domain/use_cases/add_stock_use_case.h"

AddStockUseCase::AddStockUseCase(std::shared_ptr<ProductRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<AddStockResponseModel>> AddStockUseCase::call(AddStockRequestModel request,
                                                                        ViewContext context)
{
    return m_repository->addStock(std::move(request), std::move(context));
}
