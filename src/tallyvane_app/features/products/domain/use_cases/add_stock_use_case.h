/*
 * Wraps the repository's stock addition in one awaitable call that gives the service's reply or an
 * empty result.
 */
#pragma once

#include "features/products/domain/repositories/product_repository.h"

#include <memory>

// Books stock into a product.
class AddStockUseCase
{
public:
    explicit AddStockUseCase(std::shared_ptr<ProductRepository> repository);

    QCoro::Task<std::optional<AddStockResponseModel>> call(AddStockRequestModel request, ViewContext context);

private:
    std::shared_ptr<ProductRepository> m_repository;
};
