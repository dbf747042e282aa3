#pragma once

#include "core/principal.h"
#include "storage/sql.h"

#include <QString>

// No caller creates, changes or hands out a role ranked above its own, nor acts on an
// account that holds one (priority 1 ranks highest). Nor does a caller create, edit or take a
// reset token for an account whose role holds a claim the caller lacks: it could use the claim
// through that account. Refusals answer 403.
class RoleGuard
{
public:
    // The role by name must not outrank the caller; an unknown role answers 400.
    static void requireRole(const Sql &sql, const Principal &caller, const QString &roleName);
    // The account must exist (else 404) and its role must not outrank the caller.
    static void requireAccount(const Sql &sql, const Principal &caller, const QString &userId);
    // As requireRole, and the role holds no claim the caller lacks.
    static void requireRoleWithinClaims(const Sql &sql, const Principal &caller, const QString &roleName);
    // As requireAccount, and the account's role holds no claim the caller lacks.
    static void requireAccountWithinClaims(const Sql &sql, const Principal &caller, const QString &userId);
};
