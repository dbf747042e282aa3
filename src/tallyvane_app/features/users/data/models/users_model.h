#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// One user account on the wire.
struct UsersModel
{
    std::optional<QString> id;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> userName;
    std::optional<QString> email;
    std::optional<QString> phoneNumber;
    bool isLockoutEnabled = false;
    std::optional<QString> role;
    std::optional<QString> licenseeId;
    std::optional<qint64> companyId;
    std::optional<QString> tenantId;

    // Absent or null values are none (the lock flag false); a value of another kind,
    // a text company id included, throws JsonError.
    static UsersModel fromJson(const Json &json);
    Json toJson() const;
};
