#pragma once

#include "core/utils/json.h"

#include <QString>

// The signed-in user's own password change. Carries passwords: never log it.
struct ChangePasswordRequestModel
{
    QString currentPassword;
    QString newPassword;
    QString conformPassword;

    Json toJson() const;
};
