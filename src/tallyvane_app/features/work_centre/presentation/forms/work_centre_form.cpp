/*
 * Titles the shared code-and-name form for work centres, the edit title first and the add title
 * second.
 */
#include "features/work_centre/presentation/forms/work_centre_form.h"

WorkCentreForm::WorkCentreForm(bool isEditMode, std::optional<WorkCentreViewModel> entity)
    : CodeNameForm(isEditMode, entity, {QStringLiteral("Edit Work Centre"), QStringLiteral("Add New Work Centre")})
{
}
