/*
 * Checks the scheme, verifies the token, then compares it with the user's present row. The token
 * supplies only the user id and the stamp; name, company, role and claims come from the database,
 * so a change there takes effect without a new token. claimsOfRole is static so that sign-in can
 * run the same query without an Authenticator.
 */
#include "auth/authenticator.h"

#include "core/api_error.h"

namespace {

ApiError refused(const QString &message)
{
    return ApiError(401, message, QStringLiteral("Unauthorized"));
}

} // namespace

Authenticator::Authenticator(const Sql &sql, const TokenService &tokens) : m_sql(sql), m_tokens(tokens) {}

Principal Authenticator::authenticate(const QByteArray &authorization) const
{
    static const QByteArray scheme = QByteArrayLiteral("Bearer ");
    if (!authorization.startsWith(scheme))
        throw refused(QStringLiteral("Sign in to use this service."));
    const std::optional<TokenService::Verified> token = m_tokens.verify(
        QString::fromLatin1(authorization.mid(scheme.size()).trimmed()));
    if (!token)
        throw refused(QStringLiteral("The sign-in token is invalid or has expired."));

    // The inner join gives no row for a user whose role is missing, so such an account is refused
    // like a deleted one.
    auto row = m_sql.first(QStringLiteral("SELECT u.user_name, u.locked, u.company_id, r.id, r.name, "
                                          "r.priority, u.security_stamp "
                                          "FROM users u JOIN roles r ON r.id = u.role_id "
                                          "WHERE u.id = ?"),
                           {token->userId});
    if (!row || row->value(1).toBool())
        throw refused(QStringLiteral("The account is locked or no longer exists."));
    // AuthEndpoints::storePassword writes a new stamp with each new hash, so tokens issued before
    // it differ here.
    if (row->value(6).toString() != token->securityStamp)
        throw refused(QStringLiteral("The password has changed since this sign-in; sign in again."));

    Principal principal;
    principal.userId = token->userId;
    principal.userName = row->value(0).toString();
    principal.companyId = row->value(2).toInt();
    principal.role = row->value(4).toString();
    principal.rolePriority = row->value(5).toInt();
    principal.claims = claimsOfRole(m_sql, row->value(3).toString());
    return principal;
}

// A role without claims gives an empty set, not an error.
QSet<QString> Authenticator::claimsOfRole(const Sql &sql, const QString &roleId)
{
    QSet<QString> claims;
    QSqlQuery query = sql.run(QStringLiteral("SELECT claim FROM role_claims WHERE role_id = ?"), {roleId});
    while (query.next())
        claims.insert(query.value(0).toString());
    return claims;
}
