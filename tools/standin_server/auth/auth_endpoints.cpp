#include "auth/auth_endpoints.h"

#include "auth/authenticator.h"
#include "auth/password_hasher.h"
#include "auth/permission_catalogue.h"
#include "core/api_error.h"
#include "core/body_reader.h"
#include "core/wire_time.h"

#include <sodium.h>

namespace {

constexpr qint64 resetTokenLifetimeMs = 60 * 60 * 1000;

ApiError signInRefused(const QString &message)
{
    return ApiError(401, message, QStringLiteral("Sign-in"));
}

QByteArray randomText(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), size_t(raw.size()));
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray digest(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char *>(utf8.constData()),
                       quint64(utf8.size()), nullptr, 0);
    return out;
}

QString newPassword(const BodyReader &body)
{
    const QString password = body.text("newPassword");
    if (password.isEmpty())
        throw ApiError::badRequest(QStringLiteral("A new password is required."));
    if (password != body.text("conformPassword"))
        throw ApiError::badRequest(QStringLiteral("The passwords do not match."));
    return password;
}

// Claims in catalogue order, so every sign-in lists them alike.
Json orderedClaims(const QSet<QString> &held)
{
    Json list = Json::array();
    for (const QString &claim : PermissionCatalogue::claims()) {
        if (held.contains(claim))
            list.push_back(toStd(claim));
    }
    return list;
}

} // namespace

AuthEndpoints::AuthEndpoints(const Sql &sql, const TokenService &tokens)
    : m_sql(sql), m_tokens(tokens)
{
}

void AuthEndpoints::registerRoutes(Router &router)
{
    RouteOptions open;
    open.requiresToken = false;
    open.readsBody = true;
    router.add(QStringLiteral("POST"), QStringLiteral("/api/Authentication/login"),
               [this](ApiRequest &r) { return login(r); }, open);
    router.add(QStringLiteral("POST"), QStringLiteral("/api/Authentication/resetPassword"),
               [this](ApiRequest &r) { return resetPassword(r); }, open);

    // The reply is a token that resets the user's password, so only a caller who may change
    // users gets one.
    RouteOptions administer;
    administer.readsBody = true;
    administer.claim = Permissions::usersModify;
    router.add(QStringLiteral("POST"), QStringLiteral("/api/Authentication/forgotPassword"),
               [this](ApiRequest &r) { return forgotPassword(r); }, administer);

    RouteOptions signedIn;
    signedIn.readsBody = true;
    router.add(QStringLiteral("POST"), QStringLiteral("/api/User/changePassword"),
               [this](ApiRequest &r) { return changePassword(r); }, signedIn);
}

HttpReply AuthEndpoints::login(const ApiRequest &request) const
{
    const BodyReader body(request.body);
    const QString userName = body.text("username").trimmed();
    const QString password = body.text("password");
    body.boolean("rememberMe", false);

    auto row = m_sql.first(
        QStringLiteral("SELECT u.id, u.user_name, u.password_hash, u.first_name, u.last_name, "
                       "u.locked, u.company_id, r.id, r.name FROM users u "
                       "JOIN roles r ON r.id = u.role_id WHERE u.user_name = ?"),
        {userName});
    if (!row || !PasswordHasher::verify(row->value(2).toByteArray(), password))
        throw signInRefused(QStringLiteral("Invalid username or password."));
    if (row->value(5).toBool())
        throw signInRefused(QStringLiteral("This account is locked."));

    TokenSubject subject;
    subject.userId = row->value(0).toString();
    subject.userName = row->value(1).toString();
    subject.companyId = row->value(6).toInt();
    subject.role = row->value(8).toString();
    const TokenService::Issued issued = m_tokens.issue(subject);

    Json reply = Json::object();
    reply["userId"] = toStd(subject.userId);
    reply["firstName"] = toStd(row->value(3).toString());
    reply["lastName"] = toStd(row->value(4).toString());
    reply["token"] = toStd(issued.token);
    // No refresh endpoint exists; the client stores these and never uses them.
    reply["refreshToken"] = randomText(32).toStdString();
    reply["refreshTokenExpiry"] =
        toStd(WireTime::utcText(QDateTime::currentDateTimeUtc().addDays(7)));
    reply["permissions"] = orderedClaims(Authenticator::claimsOfRole(m_sql, row->value(7).toString()));
    return HttpReply::json(reply);
}

HttpReply AuthEndpoints::forgotPassword(const ApiRequest &request) const
{
    const QString userName = BodyReader(request.body).requiredText("userName").trimmed();
    const QVariant userId =
        m_sql.scalar(QStringLiteral("SELECT id FROM users WHERE user_name = ?"), {userName});
    if (userId.isNull())
        throw ApiError::notFound(QStringLiteral("User"));

    const QString token = QString::fromLatin1(randomText(32));
    m_sql.run(QStringLiteral("DELETE FROM password_resets WHERE expires_ms < ?"),
              {QDateTime::currentMSecsSinceEpoch()});
    m_sql.run(QStringLiteral("INSERT INTO password_resets (token_hash, user_id, expires_ms) "
                             "VALUES (?, ?, ?)"),
              {digest(token), userId, QDateTime::currentMSecsSinceEpoch() + resetTokenLifetimeMs});
    return HttpReply::text(token);
}

HttpReply AuthEndpoints::resetPassword(const ApiRequest &request) const
{
    const BodyReader body(request.body);
    const QString userName = body.text("userName").trimmed();
    const QString token = body.text("token");
    const QString password = newPassword(body);

    const QByteArray tokenHash = digest(token);
    auto row = m_sql.first(QStringLiteral("SELECT pr.user_id, pr.expires_ms FROM password_resets pr "
                                          "JOIN users u ON u.id = pr.user_id "
                                          "WHERE pr.token_hash = ? AND u.user_name = ?"),
                           {tokenHash, userName});
    if (!row || row->value(1).toLongLong() < QDateTime::currentMSecsSinceEpoch())
        throw ApiError::badRequest(QStringLiteral("The reset token is invalid or has expired."));

    m_sql.run(QStringLiteral("DELETE FROM password_resets WHERE token_hash = ?"), {tokenHash});
    m_sql.run(QStringLiteral("UPDATE users SET password_hash = ? WHERE id = ?"),
              {PasswordHasher::hash(password), row->value(0)});
    return HttpReply::text(QStringLiteral("Password has been reset."));
}

HttpReply AuthEndpoints::changePassword(const ApiRequest &request) const
{
    const BodyReader body(request.body);
    const QString password = newPassword(body);
    const QVariant stored = m_sql.scalar(
        QStringLiteral("SELECT password_hash FROM users WHERE id = ?"), {request.caller().userId});
    if (!PasswordHasher::verify(stored.toByteArray(), body.text("currentPassword")))
        throw ApiError::badRequest(QStringLiteral("The current password is not correct."));
    m_sql.run(QStringLiteral("UPDATE users SET password_hash = ? WHERE id = ?"),
              {PasswordHasher::hash(password), request.caller().userId});
    return HttpReply::text(QStringLiteral("Password changed successfully."));
}
