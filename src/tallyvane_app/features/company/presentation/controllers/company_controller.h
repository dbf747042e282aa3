#pragma once

#include "core/records/record_controller.h"
#include "features/company/domain/use_cases/company_use_cases.h"
#include "features/company/presentation/forms/company_form_values.h"

// Companies for the companies list, the own-company page and the user form; made anew
// at every lookup and holding nothing but its shared use cases.
class CompanyController : public RecordController<CompanyRecord>
{
public:
    CompanyController(std::shared_ptr<GetCompaniesUseCase> get,
                      std::shared_ptr<GetArchivedCompaniesUseCase> getArchived,
                      std::shared_ptr<DeleteCompanyUseCase> remove, std::shared_ptr<ArchiveCompanyUseCase> archive,
                      std::shared_ptr<UnarchiveCompanyUseCase> unarchive,
                      std::shared_ptr<UpdateCompanyUseCase> update, std::shared_ptr<CreateCompanyUseCase> create,
                      std::shared_ptr<GetCompanyUseCase> getCompany);

    QCoro::Task<std::optional<CompanyViewModel>> create(CompanyFormValues form, ViewContext context);
    QCoro::Task<std::optional<CompanyViewModel>> update(CompanyViewModel row, CompanyFormValues form,
                                                        ViewContext context);
    // No toast of its own.
    QCoro::Task<std::optional<CompanyViewModel>> get(QString id, ViewContext context);

private:
    std::shared_ptr<GetCompanyUseCase> m_getCompany;
};
