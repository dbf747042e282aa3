/*
 * Reuses the shared code-and-name form for work centres; the default arguments give an add form
 * without a record, and values() reads the fields as the struct the controller takes.
 */
#pragma once

#include "features/records/presentation/forms/code_name_form.h"
#include "features/work_centre/presentation/forms/work_centre_form_values.h"
#include "features/work_centre/presentation/view_models/work_centre_view_model.h"

class WorkCentreForm : public CodeNameForm
{
public:
    explicit WorkCentreForm(bool isEditMode = false, std::optional<WorkCentreViewModel> entity = std::nullopt);

    WorkCentreFormValues values() const { return valuesAs<WorkCentreFormValues>(); }
};
