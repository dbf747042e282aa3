#pragma once

#include "core/accounts/users_fields.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

// One user account on the wire.
struct UsersModel : UsersFields
{
    // Absent or null values are none (the lock flag false); a value of another kind,
    // a text company id included, throws JsonError.
    static UsersModel fromJson(const Json &json);
    Json toJson() const;
};
