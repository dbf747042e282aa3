#pragma once

#include "core/utils/json.h"
#include "features/users/domain/entities/users_fields.h"

#include <QString>

#include <optional>

struct UsersEntity;

// A user account as a row and as a select's item; equal when all eleven values are.
struct UsersViewModel : UsersFields
{
    static UsersViewModel fromEntity(const UsersEntity &entity);
    Json toJson() const;
    // Each value given replaces the row's; none keeps it.
    UsersViewModel copyWith(std::optional<QString> newRole = std::nullopt,
                            std::optional<bool> newIsLockoutEnabled = std::nullopt) const;

    // "First Last", an absent name as the empty text.
    QString fullName() const;

    friend bool operator==(const UsersViewModel &, const UsersViewModel &) = default;
};
