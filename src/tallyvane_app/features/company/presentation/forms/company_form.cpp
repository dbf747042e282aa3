/*
 * Builds the company dialog on the shared code-and-name form, supplying its two titles.
 */
#include "features/company/presentation/forms/company_form.h"

CompanyForm::CompanyForm(bool isEditMode, std::optional<CompanyViewModel> entity)
    : CodeNameForm(isEditMode, entity, {QStringLiteral("Edit Company"), QStringLiteral("Add New Company")})
{
}
