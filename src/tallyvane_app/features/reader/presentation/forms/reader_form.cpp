/*
 * Holds the three text fields of the reader dialog, filled from an existing reader or left empty,
 * and hands them back as plain strings on saving.
 */
#include "features/reader/presentation/forms/reader_form.h"

#include "qo_widgets/widgets/form/t_form_field.h"

// The fields are filled from the entity alone; the edit flag only picks the title.
ReaderForm::ReaderForm(bool isEditMode, std::optional<ReaderViewModel> entity)
    : name(entity ? entity->name.value_or(QString()) : QString(), true),
      number(entity ? entity->number : QString(), true),
      macAddress(entity ? entity->macAddress.value_or(QString()) : QString(), true),
      m_isEditMode(isEditMode)
{
}

QList<TFormField> ReaderForm::fields()
{
    return {TFormField::text(name, QStringLiteral("Name")).size(6),
            TFormField::text(number, QStringLiteral("Number"),
                             {.autoFocus = true, .isRequired = true, .tag = QStringLiteral("Required")})
                .size(6),
            TFormField::text(macAddress, QStringLiteral("MAC Address")).size(6)};
}

QString ReaderForm::formTitle() const
{
    return m_isEditMode ? QStringLiteral("Edit Reader") : QStringLiteral("Add New Reader");
}

// A field without a value becomes an empty string, which the controller turns back into none for
// name and MAC address.
ReaderFormValues ReaderForm::values() const
{
    return {name.value().value_or(QString()), number.value().value_or(QString()),
            macAddress.value().value_or(QString())};
}
