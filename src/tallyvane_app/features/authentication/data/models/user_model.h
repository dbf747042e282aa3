#pragma once

#include "core/accounts/user_fields.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

// The signed-in user as the back end describes them.
struct UserModel : UserFields
{
    // Throws JsonError on a value that is neither text nor null.
    static UserModel fromJson(const Json &json);
    Json toJson() const;
};
