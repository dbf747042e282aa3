/*
 * Fills the profile form from a user, describes its four required fields and reads them back as
 * plain strings. Missing values become null strings on the way in and on the way out.
 */
#include "features/authentication/presentation/forms/update_user_form.h"

namespace {
QString textOf(const std::optional<QString> &value)
{
    return value.value_or(QString());
}
} // namespace

// The values are read from m_user, since the parameter has been moved from by then.
UpdateUserForm::UpdateUserForm(UserViewModel user) : m_user(std::move(user))
{
    // Set as values, not as user edits.
    firstName.setValue(textOf(m_user.firstName));
    lastName.setValue(textOf(m_user.lastName));
    email.setValue(textOf(m_user.email));
    phoneNumber.setValue(textOf(m_user.phoneNumber));
}

QList<TFormField> UpdateUserForm::fields()
{
    return {TFormField::text(firstName, QStringLiteral("First Name"), {.isRequired = true}).size(6, 6),
            TFormField::text(lastName, QStringLiteral("Last Name"), {.isRequired = true}).size(6, 6),
            TFormField::text(email, QStringLiteral("Email"), {.isRequired = true}).size(6, 6),
            TFormField::text(phoneNumber, QStringLiteral("Phone Number"), {.isRequired = true}).size(6, 6)};
}

// Returns what the fields hold now, edited or not, in the member order of UpdateUserFormValues.
UpdateUserFormValues UpdateUserForm::values() const
{
    return {textOf(firstName.value()), textOf(lastName.value()), textOf(email.value()),
            textOf(phoneNumber.value())};
}
