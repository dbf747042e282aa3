#pragma once

#include "features/products/domain/repositories/product_repository.h"

#include <memory>

// One page of a work order's product usage, or none.
class GetProductUsageUseCase
{
public:
    explicit GetProductUsageUseCase(std::shared_ptr<ProductRepository> repository);

    QCoro::Task<std::optional<PaginatedResult<ProductUsageEntity>>>
    call(QString workOrderId, SearchRequest request, ViewContext context);

private:
    std::shared_ptr<ProductRepository> m_repository;
};
