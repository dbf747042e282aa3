/*
 * Forwards a lookup by id to the repository and returns its task directly, without a coroutine of
 * its own.
 */
#include "features/company/domain/use_cases/get_company_use_case.h"

GetCompanyUseCase::GetCompanyUseCase(std::shared_ptr<CompanyRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<std::optional<CompanyEntity>> GetCompanyUseCase::call(QString id, ViewContext context)
{
    return m_repository->getCompany(std::move(id), std::move(context));
}
