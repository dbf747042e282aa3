/*
 * Builds account rows from their stored values, writes them as JSON and makes changed copies of
 * them; the source row is left as it is.
 */
#include "core/accounts/users_view_model.h"

UsersViewModel UsersViewModel::fromEntity(const UsersFields &entity)
{
    return UsersViewModel{entity};
}

Json UsersViewModel::toJson() const
{
    // Lists the inherited keys itself instead of calling the base's toJson, so a new base field
    // needs a line here too.
    Json json = Json::object();
    json["id"] = JsonX::optStr(id);
    json["firstName"] = JsonX::optStr(firstName);
    json["lastName"] = JsonX::optStr(lastName);
    json["userName"] = JsonX::optStr(userName);
    json["email"] = JsonX::optStr(email);
    json["phoneNumber"] = JsonX::optStr(phoneNumber);
    json["role"] = JsonX::optStr(role);
    json["companyId"] = companyId ? Json(*companyId) : Json(nullptr);
    json["licenseeId"] = JsonX::optStr(licenseeId);
    json["tenantId"] = JsonX::optStr(tenantId);
    json["isLockoutEnabled"] = isLockoutEnabled;
    return json;
}

UsersViewModel UsersViewModel::copyWith(std::optional<QString> newRole,
                                        std::optional<bool> newIsLockoutEnabled) const
{
    UsersViewModel copy = *this;
    // None means keep, so this cannot clear a role; an empty string does replace it.
    if (newRole)
        copy.role = std::move(newRole);
    if (newIsLockoutEnabled)
        copy.isLockoutEnabled = *newIsLockoutEnabled;
    return copy;
}

QString UsersViewModel::fullName() const
{
    // The space is always there: "Ann" without a last name gives "Ann ".
    return firstName.value_or(QString()) + QLatin1Char(' ') + lastName.value_or(QString());
}
