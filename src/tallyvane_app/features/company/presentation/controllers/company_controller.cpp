/*
 * Turns company form values into requests for the shared record controller, and fetches one
 * company by id through a separate use case. Creation and update return the base's task with a
 * success text, while the fetch is a coroutine that converts the entity itself.
 */
#include "features/company/presentation/controllers/company_controller.h"

#include "core/records/record_form_text.h"

// The first seven use cases are rearranged into the base's order, with create and update ahead of
// remove; the eighth stays here because the base has no place for it.
CompanyController::CompanyController(
    std::shared_ptr<GetCompaniesUseCase> get, std::shared_ptr<GetArchivedCompaniesUseCase> getArchived,
    std::shared_ptr<DeleteCompanyUseCase> remove, std::shared_ptr<ArchiveCompanyUseCase> archive,
    std::shared_ptr<UnarchiveCompanyUseCase> unarchive, std::shared_ptr<UpdateCompanyUseCase> update,
    std::shared_ptr<CreateCompanyUseCase> create, std::shared_ptr<GetCompanyUseCase> getCompany)
    : RecordController({std::move(get), std::move(getArchived), std::move(create), std::move(update),
                        std::move(remove), std::move(archive), std::move(unarchive)},
                       QStringLiteral("Company")),
      m_getCompany(std::move(getCompany))
{
}

QCoro::Task<std::optional<CompanyViewModel>> CompanyController::create(CompanyFormValues form, ViewContext context)
{
    CreateCompanyModel request{form.name, form.code, RecordFormText::noneWhenEmpty(form.description)};
    // The name was copied into the request, so moving the request leaves the message's text
    // intact.
    return createRecord(std::move(request), QStringLiteral("Company %1 created successfully").arg(form.name),
                        std::move(context));
}

QCoro::Task<std::optional<CompanyViewModel>> CompanyController::update(CompanyViewModel row,
                                                                       CompanyFormValues form, ViewContext context)
{
    // The inner braces fill the CreateCompanyModel base.
    UpdateCompanyModel request{{form.name, form.code, RecordFormText::noneWhenEmpty(form.description)}};
    // The message uses the row's old name: renaming Alpha to Beta reports "Company Alpha Updated
    // successfully".
    return updateRecord(row.companyId, std::move(request),
                        QStringLiteral("Company %1 Updated successfully").arg(row.name), std::move(context));
}

QCoro::Task<std::optional<CompanyViewModel>> CompanyController::get(QString id, ViewContext context)
{
    auto task = m_getCompany->call(std::move(id), std::move(context));
    const std::optional<CompanyEntity> company = co_await std::move(task);
    // None is passed on as it is, so the caller has to handle a company that was not found or
    // could not be loaded.
    if (!company)
        co_return std::nullopt;
    co_return CompanyViewModel::fromEntity(*company);
}
