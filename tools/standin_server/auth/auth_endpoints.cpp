/*
 * Sign-in, reset and password change work in two stages. The first runs as the request arrives: it
 * reads the body, consults the throttle or the database and hands the slow password work to the
 * queue. The second runs when that work is done; it reads the account or reset token again, since
 * rows may have changed meanwhile, and only then issues a token or stores a hash. A
 * forgotten-password request needs no hashing of a password and answers at once. Reset and change
 * both end in storePassword, which also renews the security stamp.
 */
#include "auth/auth_endpoints.h"

#include "auth/authenticator.h"
#include "auth/password_hasher.h"
#include "auth/password_rules.h"
#include "auth/permission_catalogue.h"
#include "auth/role_guard.h"
#include "core/api_error.h"
#include "core/body_reader.h"
#include "core/wire_time.h"
#include "storage/schema.h"
#include "storage/transaction.h"

#include <sodium.h>

namespace {

// One hour, 3,600,000 ms, in the unit of expires_ms and of the millisecond clock it is compared
// with.
constexpr qint64 resetTokenLifetimeMs = 60 * 60 * 1000;

// One builder for all refused credentials keeps status, text and title identical, whichever
// condition failed.
ApiError wrongPassword()
{
    return ApiError(401, QStringLiteral("Invalid username or password."), QStringLiteral("Sign-in"));
}

// Shared by the paused and the failed branch of changePassword, so the caller cannot tell a pause
// from a wrong guess.
ApiError wrongCurrentPassword()
{
    return ApiError::badRequest(QStringLiteral("The current password is not correct."));
}

// URL-safe Base64 without padding, so the text needs no escaping in a link or in JSON. 32 bytes
// become 43 characters.
QByteArray randomText(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), size_t(raw.size()));
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// A fast hash without salt, so equal tokens give equal digests and a row can be found by equality
// in SQL. That is enough for tokens of 32 random bytes; passwords go through PasswordHasher
// instead.
QByteArray digest(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char *>(utf8.constData()), quint64(utf8.size()), nullptr,
                       0);
    return out;
}

// Throws before any hashing is queued, so a password that breaks the rules costs no worker time.
// The confirmation must arrive under the exact key conformPassword.
QString newPassword(const BodyReader &body)
{
    const QString password = body.text("newPassword");
    PasswordRules::require(password, body.text("conformPassword"));
    return password;
}

// Claims in catalogue order, so every sign-in lists them alike.
Json orderedClaims(const QSet<QString> &held)
{
    // A held claim that the catalogue does not list is left out.
    Json list = Json::array();
    for (const QString &claim : PermissionCatalogue::claims()) {
        if (held.contains(claim))
            list.push_back(toStd(claim));
    }
    return list;
}

} // namespace

// Keeps references only, so all four objects must outlive this one.
AuthEndpoints::AuthEndpoints(const Sql &sql, const TokenService &tokens, SignInThrottle &throttle,
                             PasswordCheckQueue &passwordChecks)
    : m_sql(sql), m_tokens(tokens), m_throttle(throttle), m_passwordChecks(passwordChecks)
{
    // Made here once, not by the first sign-in of an unknown name.
    PasswordHasher::dummyHash();
}

// The handlers capture this, so the object must live as long as the router can call them.
void AuthEndpoints::registerRoutes(Router &router)
{
    // These callers have no sign-in token yet; a reset is authorised by the reset token in its
    // body.
    RouteOptions open;
    open.requiresToken = false;
    open.readsBody = true;
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/Authentication/login"),
        [this](ApiRequest &r) { return login(r); }, open);
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/Authentication/resetPassword"),
        [this](ApiRequest &r) { return resetPassword(r); }, open);

    // The reply is a token that resets the user's password, so only a caller who may change
    // users gets one.
    RouteOptions administer;
    administer.readsBody = true;
    administer.claim = Permissions::usersModify;
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/Authentication/forgotPassword"),
        [this](ApiRequest &r) { return forgotPassword(r); }, administer);

    // No claim is named, because callers change only their own password: changePassword takes the
    // user id from the caller, not from the body.
    RouteOptions signedIn;
    signedIn.readsBody = true;
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/User/changePassword"),
        [this](ApiRequest &r) { return changePassword(r); }, signedIn);
}

HttpReply AuthEndpoints::login(const ApiRequest &request) const
{
    const BodyReader body(request.body);
    const QString userName = body.text("username").trimmed();
    const QString password = body.text("password");
    body.boolean("rememberMe", false);

    // A paused name gets the same answer as a wrong password.
    if (!m_throttle.allows(userName, request.clientAddress))
        throw wrongPassword();

    // An empty result stands for both an unknown name and an account without a password; the steps
    // below treat the two alike.
    const QByteArray stored =
        m_sql.scalar(QStringLiteral("SELECT password_hash FROM users WHERE user_name = ?"), {userName})
            .toByteArray();
    // The deferred lambda captures copies, so it does not depend on how long the request object
    // lives.
    const QString address = request.clientAddress;
    return HttpReply::later([this, userName, password, address, stored](const HttpReply::Completion &complete) {
        // An unknown name, or an account without a password, costs the same check as a known
        // one, so the time of the answer does not tell which names exist.
        const QByteArray checked = stored.isEmpty() ? PasswordHasher::dummyHash() : stored;
        const bool queued = m_passwordChecks.submit(
            checked, password, [this, complete, userName, address, stored](bool verified) {
                // The isEmpty test keeps a match against the dummy hash from signing anyone in.
                // The hash read from the account is passed on, not the dummy, so that finishLogin
                // can compare it with the row as it is then.
                complete([&] { return finishLogin(userName, address, stored, verified && !stored.isEmpty()); });
            });
        // A refused job never calls its callback, so the reply must be completed here or the
        // request would stay unanswered.
        if (!queued) {
            complete([]() -> HttpReply {
                throw ApiError(503, QStringLiteral("The service is busy; try again shortly."),
                               QStringLiteral("Busy"));
            });
        }
    });
}

// checkedHash is the hash read before the check. If the row now holds another one, the verdict
// concerns an outdated password and the sign-in is refused.
HttpReply AuthEndpoints::finishLogin(const QString &userName, const QString &address,
                                     const QByteArray &checkedHash, bool verified) const
{
    // Read again: the account may have been locked, or its password changed, during the check.
    auto row = m_sql.first(QStringLiteral("SELECT u.id, u.user_name, u.password_hash, u.first_name, u.last_name, "
                                          "u.locked, u.company_id, r.id, r.name, u.security_stamp FROM users u "
                                          "JOIN roles r ON r.id = u.role_id WHERE u.user_name = ?"),
                           {userName});
    // A locked account answers as a wrong password does, after the same check, so the answer
    // never confirms a guessed password.
    if (!verified || !row || row->value(2).toByteArray() != checkedHash || row->value(5).toBool()) {
        // The right password on a locked account is recorded as a failure too, never as a success.
        m_throttle.recordFailure(userName, address);
        throw wrongPassword();
    }
    m_throttle.recordSuccess(userName);

    // Values come from the row rather than the request, so the token carries the stored spelling.
    // The stamp, read in the same query as the hash just compared, ties the token to that
    // password: Authenticator refuses it once the stored stamp differs.
    TokenSubject subject;
    subject.userId = row->value(0).toString();
    subject.userName = row->value(1).toString();
    subject.companyId = row->value(6).toInt();
    subject.role = row->value(8).toString();
    subject.securityStamp = row->value(9).toString();
    const TokenService::Issued issued = m_tokens.issue(subject);

    Json reply = Json::object();
    reply["userId"] = toStd(subject.userId);
    reply["firstName"] = toStd(row->value(3).toString());
    reply["lastName"] = toStd(row->value(4).toString());
    reply["token"] = toStd(issued.token);
    // No refresh endpoint exists; the client stores these and never uses them.
    reply["refreshToken"] = randomText(32).toStdString();
    reply["refreshTokenExpiry"] = toStd(WireTime::utcText(QDateTime::currentDateTimeUtc().addDays(7)));
    // Looked up by role id (column 7), while the token carries the role's name (column 8). The
    // list informs the client; Authenticator reads the claims from the database itself.
    reply["permissions"] = orderedClaims(Authenticator::claimsOfRole(m_sql, row->value(7).toString()));
    return HttpReply::json(reply);
}

// Only the digest of the token is stored, so this reply is the one place where the token itself
// can be read.
HttpReply AuthEndpoints::forgotPassword(const ApiRequest &request) const
{
    const QString userName = BodyReader(request.body).requiredText("userName").trimmed();
    const QVariant userId = m_sql.scalar(QStringLiteral("SELECT id FROM users WHERE user_name = ?"), {userName});
    if (userId.isNull())
        throw ApiError::notFound(QStringLiteral("User"));
    // A reset token is the account itself: none for an account that outranks the caller or
    // holds a claim the caller lacks.
    RoleGuard::requireAccountWithinClaims(m_sql, request.caller(), userId.toString());

    const QString token = QString::fromLatin1(randomText(32));
    // Clears expired rows of all users, so they do not pile up; unexpired ones stay.
    m_sql.run(QStringLiteral("DELETE FROM password_resets WHERE expires_ms < ?"),
              {QDateTime::currentMSecsSinceEpoch()});
    // A token made at 1,000,000 ms gets expires_ms 4,600,000. resetPassword still accepts it at
    // exactly that moment and refuses it one millisecond later.
    m_sql.run(QStringLiteral("INSERT INTO password_resets (token_hash, user_id, expires_ms) "
                             "VALUES (?, ?, ?)"),
              {digest(token), userId, QDateTime::currentMSecsSinceEpoch() + resetTokenLifetimeMs});
    return HttpReply::text(token);
}

// The password rules run before the token is looked up, so a weak password is reported first. The
// first token check then spares the workers from hashing for a token that is already invalid.
HttpReply AuthEndpoints::resetPassword(const ApiRequest &request) const
{
    const BodyReader body(request.body);
    const QString userName = body.text("userName").trimmed();
    const QString token = body.text("token");
    const QString password = newPassword(body);

    const QByteArray tokenHash = digest(token);
    // Captures copies, so it can run again after the hashing. Digest and user name must both
    // match: a token sent with another user's name finds no row.
    const auto validToken = [this, tokenHash, userName]() -> std::optional<QString> {
        auto row = m_sql.first(QStringLiteral("SELECT pr.user_id, pr.expires_ms FROM password_resets pr "
                                              "JOIN users u ON u.id = pr.user_id "
                                              "WHERE pr.token_hash = ? AND u.user_name = ?"),
                               {tokenHash, userName});
        if (!row || row->value(1).toLongLong() < QDateTime::currentMSecsSinceEpoch())
            return std::nullopt;
        return row->value(0).toString();
    };
    const auto invalid = [] {
        return ApiError::badRequest(QStringLiteral("The reset token is invalid or has expired."));
    };
    if (!validToken())
        throw invalid();
    return m_passwordChecks.afterHashing(password, [this, validToken, invalid, tokenHash](const QByteArray &hash) {
        // Checked again: the token may have been used or expired while the password was hashed.
        const std::optional<QString> userId = validToken();
        if (!userId)
            throw invalid();
        // Spending the token and storing the password belong together. Without the transaction, a
        // failure between the two could use up the token and leave the old password in place.
        Transaction transaction(m_sql.database());
        m_sql.run(QStringLiteral("DELETE FROM password_resets WHERE token_hash = ?"), {tokenHash});
        storePassword(*userId, hash);
        transaction.commit();
        return HttpReply::text(QStringLiteral("Password has been reset."));
    });
}

// The rules for the new password are checked before the throttle is consulted, so breaking them
// does not count as a wrong guess.
HttpReply AuthEndpoints::changePassword(const ApiRequest &request) const
{
    const BodyReader body(request.body);
    const QString password = newPassword(body);
    const QString userId = request.caller().userId;
    const QString userName = request.caller().userName;
    const QString address = request.clientAddress;
    // Wrong current passwords are guesses like wrong sign-ins, and paused alike.
    if (!m_throttle.allows(userName, address))
        throw wrongCurrentPassword();
    const QByteArray stored =
        m_sql.scalar(QStringLiteral("SELECT password_hash FROM users WHERE id = ?"), {userId}).toByteArray();
    // The replacement is hashed only if the current password matched, so hash is empty in the
    // refused case and must not be used there.
    return m_passwordChecks.afterChecking(
        stored, body.text("currentPassword"), password,
        [this, userId, userName, address, stored](bool verified, const QByteArray &hash) {
            // The password may have changed while this one was checked.
            const QByteArray now =
                m_sql.scalar(QStringLiteral("SELECT password_hash FROM users WHERE id = ?"), {userId})
                    .toByteArray();
            // A differing hash means that a reset or another change finished first, and this
            // verdict is outdated. An account without a password cannot gain one here.
            if (!verified || stored.isEmpty() || now != stored) {
                m_throttle.recordFailure(userName, address);
                throw wrongCurrentPassword();
            }
            m_throttle.recordSuccess(userName);
            // This renews the stamp, so the token that made this very request is refused from now
            // on and the user must sign in again.
            storePassword(userId, hash);
            return HttpReply::text(QStringLiteral("Password changed successfully."));
        });
}

// One UPDATE sets both columns, so no reader sees the new hash beside the old stamp. The stamp
// expression is spliced in as SQL, while the values are bound.
void AuthEndpoints::storePassword(const QString &userId, const QByteArray &hash) const
{
    m_sql.run(QStringLiteral("UPDATE users SET password_hash = ?, security_stamp = ") + Schema::newStampSql()
                  + QStringLiteral(" WHERE id = ?"),
              {hash, userId});
}
