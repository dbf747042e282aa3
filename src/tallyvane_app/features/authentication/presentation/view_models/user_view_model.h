/*
 * Adds conversion, JSON output and edited copies to the fields inherited from UserFields, and
 * holds no data of its own, so a new field belongs in that base.
 */
#pragma once

#include "core/accounts/user_fields.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

struct UserEntity;

// The signed-in user as the profile popup shows them.
struct UserViewModel : UserFields
{
    static UserViewModel fromEntity(const UserEntity &entity);
    Json toJson() const;
    UserViewModel copyWith(const std::optional<QString> &email, const std::optional<QString> &firstName,
                           const std::optional<QString> &lastName,
                           const std::optional<QString> &phoneNumber) const;
};
