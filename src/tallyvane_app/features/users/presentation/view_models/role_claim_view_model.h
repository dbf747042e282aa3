#pragma once

#include <QString>

struct RoleClaimEntity;

// One permission claim of a role as a switch.
struct RoleClaimViewModel
{
    QString type;
    QString value; // "Permissions." + policy + "." + name
    bool selected = false;

    static RoleClaimViewModel fromEntity(const RoleClaimEntity &entity);
    // The text after the value's last ".": "Modify" for "Permissions.Users.Modify".
    QString label() const;
    friend bool operator==(const RoleClaimViewModel &, const RoleClaimViewModel &) = default;
};
