#include "features/work_centre/presentation/forms/work_centre_form.h"

#include "qo_widgets/widgets/form/t_form_field.h"

WorkCentreForm::WorkCentreForm(bool isEditMode, std::optional<WorkCentreViewModel> entity)
    : name(entity ? entity->name : QString(), true),
      code(entity ? entity->code : QString(), true),
      description(entity ? entity->description.value_or(QString()) : QString(), true),
      m_isEditMode(isEditMode)
{
}

QList<TFormField> WorkCentreForm::fields()
{
    const std::optional<QString> required = QStringLiteral("Required");
    return {
        TFormField::text(name, QStringLiteral("Name"), {.autoFocus = true, .isRequired = true, .tag = required})
            .size(6),
        TFormField::text(code, QStringLiteral("Code"), {.isRequired = true, .tag = required}).size(6),
        TFormField::text(description, QStringLiteral("Description")).size(12)};
}

QString WorkCentreForm::formTitle() const
{
    return m_isEditMode ? QStringLiteral("Edit Work Centre") : QStringLiteral("Add New Work Centre");
}

WorkCentreFormValues WorkCentreForm::values() const
{
    return {name.value().value_or(QString()), code.value().value_or(QString()),
            description.value().value_or(QString())};
}
