#pragma once

#include <QSet>
#include <QString>

// The signed-in caller of a request, as the token and the database say now.
struct Principal
{
    QString userId;
    QString userName;
    QString role;
    int rolePriority = 0; // 1 ranks highest
    int companyId = 0;
    QSet<QString> claims;

    bool has(const QString &claim) const { return claims.contains(claim); }
    bool isSuperUser() const { return role == QLatin1String("SuperUser"); }
};
