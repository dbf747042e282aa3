/*
 * Wraps the repository's stock removal in one awaitable call; the reply type differs from that of
 * an addition, so the two cannot be mixed up.
 */
#pragma once

#include "features/products/domain/repositories/product_repository.h"

#include <memory>

// Books stock out of a product.
class RemoveStockUseCase
{
public:
    explicit RemoveStockUseCase(std::shared_ptr<ProductRepository> repository);

    QCoro::Task<std::optional<RemoveStockResponseModel>> call(RemoveStockRequestModel request,
                                                              ViewContext context);

private:
    std::shared_ptr<ProductRepository> m_repository;
};
