/*
 * Forwards a usage query to the repository, moving the work order id, search request and context
 * through and returning the repository's task.
 */
#include "features/products/domain/use_cases/get_product_usage_use_case.h"

GetProductUsageUseCase::GetProductUsageUseCase(std::shared_ptr<ProductRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<PaginatedResult<ProductUsageEntity>>>
GetProductUsageUseCase::call(QString workOrderId, SearchRequest request, ViewContext context)
{
    return m_repository->getWorkOrderProductUsage(std::move(workOrderId), std::move(request), std::move(context));
}
