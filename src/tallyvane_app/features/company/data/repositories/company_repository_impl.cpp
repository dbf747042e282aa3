#include "features/company/data/repositories/company_repository_impl.h"

QCoro::Task<std::optional<CompanyEntity>> CompanyRepositoryImpl::getCompany(QString id, ViewContext context)
{
    // The task is named before it is awaited, so no temporary is awaited directly.
    auto task = remote()->getCompany(std::move(id), std::move(context));
    co_return toEntity(co_await std::move(task));
}
