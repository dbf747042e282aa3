/*
 * Forwards a deletion to the repository as given; the check for an empty id sits in
 * ProductController::remove.
 */
#include "features/products/domain/use_cases/delete_product_use_case.h"

DeleteProductUseCase::DeleteProductUseCase(std::shared_ptr<ProductRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<QString>> DeleteProductUseCase::call(QString id, ViewContext context)
{
    return m_repository->deleteProduct(std::move(id), std::move(context));
}
