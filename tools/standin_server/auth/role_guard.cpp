#include "auth/role_guard.h"

#include "core/api_error.h"

namespace {

void requireRank(const Principal &caller, int priority, const QString &roleName)
{
    if (priority < caller.rolePriority)
        throw ApiError::forbidden(QStringLiteral("The role ") + caller.role
                                  + QStringLiteral(" may not act on the higher role ") + roleName
                                  + QLatin1Char('.'));
}

} // namespace

void RoleGuard::requireRole(const Sql &sql, const Principal &caller, const QString &roleName)
{
    const QVariant priority = sql.scalar(QStringLiteral("SELECT priority FROM roles WHERE name = ?"), {roleName});
    if (priority.isNull())
        throw ApiError::badRequest(QStringLiteral("There is no role ") + roleName + QLatin1Char('.'));
    requireRank(caller, priority.toInt(), roleName);
}

void RoleGuard::requireAccount(const Sql &sql, const Principal &caller, const QString &userId)
{
    auto row = sql.first(QStringLiteral("SELECT r.priority, r.name FROM users u "
                                        "JOIN roles r ON r.id = u.role_id WHERE u.id = ?"),
                         {userId});
    if (!row)
        throw ApiError::notFound(QStringLiteral("User"));
    requireRank(caller, row->value(0).toInt(), row->value(1).toString());
}
