/*
 * Forwards a product creation to the repository; the request is moved through unchecked, and the
 * repository's task is what the caller awaits.
 */
#include "features/products/domain/use_cases/create_product_use_case.h"

CreateProductUseCase::CreateProductUseCase(std::shared_ptr<ProductRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<ProductEntity>> CreateProductUseCase::call(ProductRequestModel request,
                                                                     ViewContext context)
{
    return m_repository->createProduct(std::move(request), std::move(context));
}
