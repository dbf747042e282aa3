/*
 * Declares the company dialog, a shared code-and-name form that opens for a new or an existing
 * company and returns its input as CompanyFormValues.
 */
#pragma once

#include "features/company/presentation/forms/company_form_values.h"
#include "features/company/presentation/view_models/company_view_model.h"
#include "features/records/presentation/forms/code_name_form.h"

class CompanyForm : public CodeNameForm
{
public:
    explicit CompanyForm(bool isEditMode = false, std::optional<CompanyViewModel> entity = std::nullopt);

    CompanyFormValues values() const { return valuesAs<CompanyFormValues>(); }
};
