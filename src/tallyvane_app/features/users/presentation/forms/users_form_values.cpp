/*
 * Settles which company an account belongs to: an admin's own, empty if there is none, otherwise
 * the chosen one.
 */
#include "features/users/presentation/forms/users_form_values.h"

QString UsersFormValues::companyIdFor(UserRole signedInRole, const std::optional<QString> &ownCompanyId,
                                      const QString &chosen)
{
    if (signedInRole == UserRole::admin)
        return ownCompanyId.value_or(QString());
    return chosen;
}
