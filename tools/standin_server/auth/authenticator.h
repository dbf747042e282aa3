#pragma once

#include "auth/token_service.h"
#include "core/principal.h"
#include "storage/sql.h"

#include <QByteArray>
#include <QSet>

// Turns the Authorization header into the caller, or refuses with 401. The user is looked up
// afresh, so a locked or deleted account loses access at once, and the role's claims are
// those stored now.
class Authenticator
{
public:
    Authenticator(const Sql &sql, const TokenService &tokens);

    Principal authenticate(const QByteArray &authorization) const;

    static QSet<QString> claimsOfRole(const Sql &sql, const QString &roleId);

private:
    const Sql &m_sql;
    const TokenService &m_tokens;
};
