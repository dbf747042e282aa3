#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Permissions {

inline const QString navigationsTempTimes = QStringLiteral("Permissions.Navigations.WorkOrderTempTimes");
inline const QString navigationsWorkOrderTimes = QStringLiteral("Permissions.Navigations.WorkOrderTimes");
inline const QString navigationsProducts = QStringLiteral("Permissions.Navigations.Products");
inline const QString usersView = QStringLiteral("Permissions.Users.View");
inline const QString usersModify = QStringLiteral("Permissions.Users.Modify");
inline const QString usersDelete = QStringLiteral("Permissions.Users.Delete");

} // namespace Permissions

// The policies, their claims and the roles the service starts with.
class PermissionCatalogue
{
public:
    struct RoleDefinition
    {
        QString name;
        int priority;
        QStringList claims;
    };

    static QString claimType();
    static QStringList policies();
    // Every claim, "Permissions." + policy + "." + name, policy by policy.
    static QStringList claims();
    static QStringList claimsOf(const QString &policy);
    static QList<RoleDefinition> roles();
};
