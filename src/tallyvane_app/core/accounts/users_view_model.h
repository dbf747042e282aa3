#pragma once

#include "core/accounts/users_fields.h"
#include "core/utils/json.h"

#include <QString>

#include <optional>

// A user account as a row and as a select's item; equal when all eleven values are.
// The trades persons' form chooses one too, so it lies outside the users feature.
struct UsersViewModel : UsersFields
{
    // A UsersEntity is exactly its values.
    static UsersViewModel fromEntity(const UsersFields &entity);
    Json toJson() const;
    // Each value given replaces the row's; none keeps it.
    UsersViewModel copyWith(std::optional<QString> newRole = std::nullopt,
                            std::optional<bool> newIsLockoutEnabled = std::nullopt) const;

    // "First Last", an absent name as the empty text.
    QString fullName() const;

    friend bool operator==(const UsersViewModel &, const UsersViewModel &) = default;
};
