#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

// The sign-in reply. Carries both tokens: never log it.
struct AuthModel
{
    std::optional<QString> userId;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> token;
    std::optional<QString> refreshToken;
    std::optional<QString> refreshTokenExpiry;
    std::optional<QStringList> permissions;

    // Throws JsonError on a value of the wrong kind. "id" stands in for a missing "userId".
    static AuthModel fromJson(const Json &json);
    Json toJson() const;
};
