#pragma once

#include "core/accounts/users_view_model.h"

#include <QString>

#include <optional>

// What the trades-person form hands the controller on Save.
struct TradesPersonFormValues
{
    std::optional<UsersViewModel> user;
    QString firstName;
    QString lastName;
    QString number;
    QString workCentreId;
    QString classificationId;
};
