/*
 * Forwards a product query to the repository; paging and search settings pass through unchanged,
 * and an empty result stays empty for the caller.
 */
#include "features/products/domain/use_cases/get_products_use_case.h"

GetProductsUseCase::GetProductsUseCase(std::shared_ptr<ProductRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<PaginatedResult<ProductEntity>>> GetProductsUseCase::call(SearchRequest request,
                                                                                    ViewContext context)
{
    return m_repository->getProducts(std::move(request), std::move(context));
}
