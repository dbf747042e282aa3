/*
 * Wraps the repository's product listing in one awaitable call, sharing ownership of the
 * repository that does the work.
 */
#pragma once

#include "features/products/domain/repositories/product_repository.h"

#include <memory>

// One page of products, or none.
class GetProductsUseCase
{
public:
    explicit GetProductsUseCase(std::shared_ptr<ProductRepository> repository);

    QCoro::Task<std::optional<PaginatedResult<ProductEntity>>> call(SearchRequest request, ViewContext context);

private:
    std::shared_ptr<ProductRepository> m_repository;
};
