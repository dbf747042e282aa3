#pragma once

#include "auth/password_check_queue.h"
#include "core/router.h"
#include "storage/sql.h"

// The users list and account administration: create, rename, lock, unlock, delete. A new
// account's password is hashed off the serving thread.
class UsersEndpoints
{
public:
    UsersEndpoints(const Sql &sql, PasswordCheckQueue &passwordChecks)
        : m_sql(sql), m_passwordChecks(passwordChecks)
    {
    }

    void registerRoutes(Router &router);

private:
    HttpReply list(const ApiRequest &request) const;
    HttpReply create(const ApiRequest &request) const;
    HttpReply update(const ApiRequest &request) const;
    HttpReply remove(const ApiRequest &request) const;
    HttpReply setLocked(const ApiRequest &request, bool locked) const;

    const Sql &m_sql;
    PasswordCheckQueue &m_passwordChecks;
};
