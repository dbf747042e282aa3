#pragma once

#include "core/accounts/user_fields.h"

#include <QtGlobal>

#include <optional>

// A user account as the users' pages keep it: the account's values, its lock and its
// company.
struct UsersFields : UserFields
{
    bool isLockoutEnabled = false;
    std::optional<qint64> companyId;

    friend bool operator==(const UsersFields &, const UsersFields &) = default;
};
