#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

struct UserEntity;

// The signed-in user as the profile popup shows them.
struct UserViewModel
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

    static UserViewModel fromEntity(const UserEntity &entity);
    Json toJson() const;
    UserViewModel copyWith(const std::optional<QString> &email, const std::optional<QString> &firstName,
                           const std::optional<QString> &lastName,
                           const std::optional<QString> &phoneNumber) const;
};
