#pragma once

#include "auth/password_check_queue.h"
#include "auth/sign_in_throttle.h"
#include "auth/token_service.h"
#include "core/router.h"
#include "storage/sql.h"

// Sign-in and the three password requests. Every password check and hash runs off the serving thread, and
// wrong current passwords count towards the sign-in throttle. A new password must pass the password rules
// and renews the account's security stamp, which ends every token issued before.
class AuthEndpoints
{
public:
    AuthEndpoints(const Sql &sql, const TokenService &tokens, SignInThrottle &throttle,
                  PasswordCheckQueue &passwordChecks);

    void registerRoutes(Router &router);

private:
    HttpReply login(const ApiRequest &request) const;
    // After the password check: the token, or the wrong-password answer.
    HttpReply finishLogin(const QString &userName, const QString &address, const QByteArray &checkedHash,
                          bool verified) const;
    HttpReply forgotPassword(const ApiRequest &request) const;
    HttpReply resetPassword(const ApiRequest &request) const;
    HttpReply changePassword(const ApiRequest &request) const;
    // Sets a hash made off the serving thread, and ends the account's earlier tokens.
    void storePassword(const QString &userId, const QByteArray &hash) const;

    const Sql &m_sql;
    const TokenService &m_tokens;
    SignInThrottle &m_throttle;
    PasswordCheckQueue &m_passwordChecks;
};
