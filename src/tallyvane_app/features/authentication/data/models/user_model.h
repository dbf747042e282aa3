#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// The signed-in user as the back end describes them.
struct UserModel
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

    // Throws JsonError on a value that is neither text nor null.
    static UserModel fromJson(const Json &json);
    Json toJson() const;
};
