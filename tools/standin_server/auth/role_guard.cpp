/*
 * Compares a caller's role with a target role, by rank and by claims, and throws an ApiError when
 * the caller falls short; a plain return means the action may go on. The public checks read the
 * target's role from the database on each call and leave the decision to two local helpers. The
 * claim checks run the matching rank check first.
 */
#include "auth/role_guard.h"

#include "auth/authenticator.h"
#include "core/api_error.h"

#include <algorithm>

namespace {

void requireRank(const Principal &caller, int priority, const QString &roleName)
{
    // Equal ranks pass: a caller of priority 2 may act on roles of priority 2 and 3, but not on 1.
    if (priority < caller.rolePriority)
        throw ApiError::forbidden(QStringLiteral("The role ") + caller.role
                                  + QStringLiteral(" may not act on the higher role ") + roleName
                                  + QLatin1Char('.'));
}

void requireClaims(const Sql &sql, const Principal &caller, const QString &roleId, const QString &roleName)
{
    // Gathers all the missing claims instead of stopping at the first, so one refusal names them
    // all.
    QStringList lacking;
    for (const QString &claim : Authenticator::claimsOfRole(sql, roleId)) {
        if (!caller.has(claim))
            lacking.append(claim);
    }
    if (lacking.isEmpty())
        return;
    std::sort(lacking.begin(), lacking.end());
    throw ApiError::forbidden(QStringLiteral("The role ") + roleName + QStringLiteral(" holds claims the role ")
                              + caller.role + QStringLiteral(" does not: ") + lacking.join(QStringLiteral(", "))
                              + QLatin1Char('.'));
}

} // namespace

void RoleGuard::requireRole(const Sql &sql, const Principal &caller, const QString &roleName)
{
    const QVariant priority = sql.scalar(QStringLiteral("SELECT priority FROM roles WHERE name = ?"), {roleName});
    // Tested before toInt(), which would turn a null into 0, a rank above 1, and so answer 403
    // instead of 400.
    if (priority.isNull())
        throw ApiError::badRequest(QStringLiteral("There is no role ") + roleName + QLatin1Char('.'));
    requireRank(caller, priority.toInt(), roleName);
}

void RoleGuard::requireAccount(const Sql &sql, const Principal &caller, const QString &userId)
{
    // The inner join gives no row for an unknown user, nor for one whose role_id matches no role;
    // both answer 404.
    auto row = sql.first(QStringLiteral("SELECT r.priority, r.name FROM users u "
                                        "JOIN roles r ON r.id = u.role_id WHERE u.id = ?"),
                         {userId});
    if (!row)
        throw ApiError::notFound(QStringLiteral("User"));
    requireRank(caller, row->value(0).toInt(), row->value(1).toString());
}

void RoleGuard::requireRoleWithinClaims(const Sql &sql, const Principal &caller, const QString &roleName)
{
    requireRole(sql, caller, roleName);
    const QString roleId =
        sql.scalar(QStringLiteral("SELECT id FROM roles WHERE name = ?"), {roleName}).toString();
    requireClaims(sql, caller, roleId, roleName);
}

void RoleGuard::requireAccountWithinClaims(const Sql &sql, const Principal &caller, const QString &userId)
{
    requireAccount(sql, caller, userId);
    // The same join as in requireAccount, which has thrown if it found no row; that is why the row
    // is read without a test here, and why the two steps must keep their order.
    auto row = sql.first(QStringLiteral("SELECT r.id, r.name FROM users u JOIN roles r ON r.id = u.role_id "
                                        "WHERE u.id = ?"),
                         {userId});
    requireClaims(sql, caller, row->value(0).toString(), row->value(1).toString());
}
