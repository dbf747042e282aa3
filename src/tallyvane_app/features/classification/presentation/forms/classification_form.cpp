/*
 * Builds the form for adding or editing an activity type, prefilled from a row when one is given,
 * and reads the fields back as plain strings.
 */
#include "features/classification/presentation/forms/classification_form.h"

#include "qo_widgets/widgets/form/t_form_field.h"

// Without an entity both fields start empty. The edit flag is independent of the entity and
// affects only the title.
ClassificationForm::ClassificationForm(bool isEditMode, std::optional<ClassificationViewModel> entity)
    : code(entity ? entity->code : QString(), true),
      description(entity ? entity->description.value_or(QString()) : QString(), true),
      m_isEditMode(isEditMode)
{
}

QList<TFormField> ClassificationForm::fields()
{
    return {TFormField::text(code, QStringLiteral("Code"),
                             {.autoFocus = true, .isRequired = true, .tag = QStringLiteral("Required")})
                .size(6),
            TFormField::text(description, QStringLiteral("Description")).size(6)};
}

QString ClassificationForm::formTitle() const
{
    return m_isEditMode ? QStringLiteral("Edit Classification") : QStringLiteral("Add New Classification");
}

ClassificationFormValues ClassificationForm::values() const
{
    // An unset field becomes an empty string here; the controller later turns an empty description
    // into none.
    return {code.value().value_or(QString()), description.value().value_or(QString())};
}
