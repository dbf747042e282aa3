#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// The body of a user update, of the profile and of an account: the four editable details,
// none written as null.
struct UpdateUserRequestModel
{
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> phoneNumber;

    Json toJson() const;
};
