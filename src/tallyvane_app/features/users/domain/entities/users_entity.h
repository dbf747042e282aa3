#pragma once

#include <QString>

#include <optional>

struct UsersModel;

struct UsersEntity
{
    std::optional<QString> id;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> userName;
    std::optional<QString> email;
    std::optional<QString> phoneNumber;
    bool isLockoutEnabled = false;
    std::optional<qint64> companyId;
    std::optional<QString> role;
    std::optional<QString> licenseeId;
    std::optional<QString> tenantId;

    static UsersEntity fromModel(const UsersModel &model);
};
