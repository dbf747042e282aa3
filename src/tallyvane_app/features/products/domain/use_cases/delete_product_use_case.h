#pragma once

#include "features/products/domain/repositories/product_repository.h"

#include <memory>

// Deletes a product for good; the service's reply as text, or none.
class DeleteProductUseCase
{
public:
    explicit DeleteProductUseCase(std::shared_ptr<ProductRepository> repository);

    QCoro::Task<std::optional<QString>> call(QString id, ViewContext context);

private:
    std::shared_ptr<ProductRepository> m_repository;
};
