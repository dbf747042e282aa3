#pragma once

#include "features/products/domain/repositories/product_repository.h"

#include <memory>

// Creates a product; the stored product, or none.
class CreateProductUseCase
{
public:
    explicit CreateProductUseCase(std::shared_ptr<ProductRepository> repository);

    QCoro::Task<std::optional<ProductEntity>> call(ProductRequestModel request, ViewContext context);

private:
    std::shared_ptr<ProductRepository> m_repository;
};
