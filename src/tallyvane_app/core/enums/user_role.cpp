/*
 * Converts roles to and from their wire text through one shared table, and to a console form
 * through a separate switch. A new role needs an entry in both, or it reads and prints as unknown.
 */
#include "core/enums/user_role.h"

#include <array>
#include <utility>

namespace {
// The array size is spelled out, so it has to grow with each added role.
constexpr std::array<std::pair<UserRole, const char *>, 7> roles{{
    {UserRole::admin, "Admin"},
    {UserRole::superUser, "SuperUser"},
    {UserRole::timeAdmin, "TimeAdmin"},
    {UserRole::inventoryAdmin, "InventoryAdmin"},
    {UserRole::guest, "Guest"},
    {UserRole::customer, "Customer"},
    {UserRole::unknown, "Unknown"},
}};
} // namespace

namespace UserRoleX {

UserRole fromString(const std::optional<QString> &text)
{
    if (!text)
        return UserRole::unknown;
    // "Unknown" is never stored, so it is not matched either.
    for (const auto &[role, wire] : roles) {
        // The comparison is exact: "Admin" gives admin, while "admin" runs through the table and
        // ends as unknown.
        if (role != UserRole::unknown && *text == QLatin1String(wire))
            return role;
    }
    return UserRole::unknown;
}

QString text(UserRole role)
{
    for (const auto &[value, wire] : roles) {
        if (value == role)
            return QString::fromLatin1(wire);
    }
    return QStringLiteral("Unknown");
}

QString name(UserRole role)
{
    // With no default case, compilers that check enum switches can warn when a new role is not
    // handled.
    switch (role) {
    case UserRole::admin: return QStringLiteral("UserRole.admin");
    case UserRole::superUser: return QStringLiteral("UserRole.superUser");
    case UserRole::timeAdmin: return QStringLiteral("UserRole.timeAdmin");
    case UserRole::inventoryAdmin: return QStringLiteral("UserRole.inventoryAdmin");
    case UserRole::guest: return QStringLiteral("UserRole.guest");
    case UserRole::customer: return QStringLiteral("UserRole.customer");
    case UserRole::unknown: break;
    }
    return QStringLiteral("UserRole.unknown");
}

} // namespace UserRoleX
