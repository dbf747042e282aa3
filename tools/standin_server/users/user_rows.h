#pragma once

#include "core/json.h"
#include "storage/sql.h"

#include <QString>

// The two wire forms of a user: the account of the users list and the signed-in user's own.
class UserRows
{
public:
    static QString select();
    static QString from();

    // id, firstName, lastName, userName, email, phoneNumber, companyId, role, licenseeId,
    // tenantId, isLockoutEnabled
    static Json account(const QSqlQuery &row);
    // id, firstName, lastName, userName, email, phoneNumber, role, licenseeId, tenantId
    static Json currentUser(const QSqlQuery &row);

    static Json fetchAccount(const Sql &sql, const QString &id);
    static Json fetchCurrentUser(const Sql &sql, const QString &id);
};
