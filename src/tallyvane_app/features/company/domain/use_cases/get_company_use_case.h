/*
 * Wraps the repository's single-company call as a use case, sharing ownership of the repository.
 */
#pragma once

#include "features/company/domain/repositories/company_repository.h"

#include <memory>

// One company by id, or none.
class GetCompanyUseCase
{
public:
    explicit GetCompanyUseCase(std::shared_ptr<CompanyRepository> repository);

    QCoro::Task<std::optional<CompanyEntity>> call(QString id, ViewContext context);

private:
    std::shared_ptr<CompanyRepository> m_repository;
};
