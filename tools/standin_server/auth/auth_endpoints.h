#pragma once

#include "auth/token_service.h"
#include "core/router.h"
#include "storage/sql.h"

// Sign-in and the three password requests.
class AuthEndpoints
{
public:
    AuthEndpoints(const Sql &sql, const TokenService &tokens);

    void registerRoutes(Router &router);

private:
    HttpReply login(const ApiRequest &request) const;
    HttpReply forgotPassword(const ApiRequest &request) const;
    HttpReply resetPassword(const ApiRequest &request) const;
    HttpReply changePassword(const ApiRequest &request) const;

    const Sql &m_sql;
    const TokenService &m_tokens;
};
