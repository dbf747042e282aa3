/*
 * Fixed tables of permission claims and starting roles, built anew on each call. The role table
 * takes its full claim lists from the policies, so a claim added to a policy here also reaches the
 * two roles that hold everything, while the other roles name their claims one by one.
 */
#include "auth/permission_catalogue.h"

QString PermissionCatalogue::claimType()
{
    return QStringLiteral("Permission");
}

QStringList PermissionCatalogue::policies()
{
    return {QStringLiteral("Navigations"), QStringLiteral("Users")};
}

QStringList PermissionCatalogue::claimsOf(const QString &policy)
{
    if (policy.compare(QLatin1String("Navigations"), Qt::CaseInsensitive) == 0)
        return {Permissions::navigationsTempTimes, Permissions::navigationsWorkOrderTimes,
                Permissions::navigationsProducts};
    if (policy.compare(QLatin1String("Users"), Qt::CaseInsensitive) == 0)
        return {Permissions::usersView, Permissions::usersModify, Permissions::usersDelete};
    // An unknown policy gives an empty list, not an error, so a policy named in policies() without
    // a branch here would add nothing to claims().
    return {};
}

QStringList PermissionCatalogue::claims()
{
    QStringList all;
    for (const QString &policy : policies())
        all += claimsOf(policy);
    return all;
}

QList<PermissionCatalogue::RoleDefinition> PermissionCatalogue::roles()
{
    using namespace Permissions;
    return {
        {QStringLiteral("SuperUser"), 1, claims()},
        {QStringLiteral("Admin"), 2, claims()},
        {QStringLiteral("TimeAdmin"), 3, {navigationsTempTimes, navigationsWorkOrderTimes, usersView}},
        {QStringLiteral("InventoryAdmin"), 4, {navigationsProducts, usersView}},
        {QStringLiteral("Guest"), 5, {}},
        {QStringLiteral("Customer"), 6, {navigationsProducts}},
    };
}
