/*
 * Implements the shared form: the constructor gives the fields their starting values, fields()
 * lays them out and the edit flag picks the title.
 */
#include "features/records/presentation/forms/code_name_form.h"

#include "qo_widgets/widgets/form/t_form_field.h"

// The header's template constructor delegates here and passes empty strings when there is no
// entity, so an add form starts from empty text.
CodeNameForm::CodeNameForm(bool isEditMode, QString initialName, QString initialCode, QString initialDescription,
                           Titles titles)
    : name(std::move(initialName), true),
      code(std::move(initialCode), true),
      description(std::move(initialDescription), true),
      m_isEditMode(isEditMode),
      m_titles(std::move(titles))
{
}

QList<TFormField> CodeNameForm::fields()
{
    const std::optional<QString> required = QStringLiteral("Required");
    // Name and code take size 6 each, together as much as the description's 12.
    return {
        TFormField::text(name, QStringLiteral("Name"), {.autoFocus = true, .isRequired = true, .tag = required})
            .size(6),
        TFormField::text(code, QStringLiteral("Code"), {.isRequired = true, .tag = required}).size(6),
        TFormField::text(description, QStringLiteral("Description")).size(12)};
}

QString CodeNameForm::formTitle() const
{
    return m_isEditMode ? m_titles.edit : m_titles.add;
}
