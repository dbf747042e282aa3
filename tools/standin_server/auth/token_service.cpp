/*
 * Turns a signed-in user into a signed token and reads one back. The codec signs and checks
 * signatures; this code picks the claims and judges their kinds and the expiry. Only the user id
 * and security stamp come back from verify(), so a caller must get the current name, role and
 * company elsewhere.
 */
#include "auth/token_service.h"

#include "auth/claim_types.h"

TokenService::TokenService(QByteArray signingKey, qint64 lifetimeSeconds)
    : m_codec(std::move(signingKey)), m_lifetimeSeconds(lifetimeSeconds)
{
}

TokenService::Issued TokenService::issue(const TokenSubject &subject) const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime expiresAt = now.addSecs(m_lifetimeSeconds);
    Json payload = Json::object();
    payload[ClaimTypes::nameIdentifier] = toStd(subject.userId);
    payload[ClaimTypes::name] = toStd(subject.userName);
    payload[ClaimTypes::role] = toStd(subject.role);
    payload[ClaimTypes::companyId] = toStd(QString::number(subject.companyId));
    payload[ClaimTypes::securityStamp] = toStd(subject.securityStamp);
    // Both times are whole seconds, so the token can run out up to a second before the expiresAt
    // returned beside it.
    payload["iat"] = now.toSecsSinceEpoch();
    payload[ClaimTypes::expiry] = expiresAt.toSecsSinceEpoch();
    return {m_codec.sign(payload), expiresAt};
}

std::optional<TokenService::Verified> TokenService::verify(const QString &token) const
{
    const std::optional<Json> payload = m_codec.verify(token);
    if (!payload)
        return std::nullopt;
    const auto exp = payload->find(ClaimTypes::expiry);
    // The kind is tested before get(), which throws on a mismatch. The expiry second itself is too
    // late: an expiry of 1000 passes at 999 and fails at 1000.
    if (exp == payload->end() || !exp->is_number_integer()
        || exp->get<qint64>() <= QDateTime::currentSecsSinceEpoch())
        return std::nullopt;
    const auto id = payload->find(ClaimTypes::nameIdentifier);
    const auto stamp = payload->find(ClaimTypes::securityStamp);
    if (id == payload->end() || !id->is_string() || stamp == payload->end() || !stamp->is_string())
        return std::nullopt;
    return Verified{fromStd(id->get<std::string>()), fromStd(stamp->get<std::string>())};
}
