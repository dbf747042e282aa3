#pragma once

#include <QString>

#include <optional>

struct UserModel;

// The signed-in user in the domain.
struct UserEntity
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

    static UserEntity fromModel(const UserModel &model);
};
