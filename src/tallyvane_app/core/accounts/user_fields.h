#pragma once

#include "core/utils/json.h"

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

    // The account's keys as the service names them; every key is written, null when absent.
    static UserFields fromJson(const Json &json);
    Json toJson() const;

    friend bool operator==(const UserFields &, const UserFields &) = default;
};
