#pragma once

#include <QString>

#include <optional>

// The values of a user account as the service gives them, declared once for the wire
// model, the entity and the view model of the signed-in user and of the users' rows.
struct UserFields
{
    std::optional<QString> id;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> userName;
    std::optional<QString> email;
    std::optional<QString> phoneNumber;
    std::optional<QString> role;
    std::optional<QString> licenseeId;
    std::optional<QString> tenantId;

    friend bool operator==(const UserFields &, const UserFields &) = default;
};
