#pragma once

#include "core/router.h"
#include "storage/sql.h"

// The users list and account administration: create, rename, lock, unlock, delete.
class UsersEndpoints
{
public:
    explicit UsersEndpoints(const Sql &sql) : m_sql(sql) {}

    void registerRoutes(Router &router);

private:
    HttpReply list(const ApiRequest &request) const;
    HttpReply create(const ApiRequest &request) const;
    HttpReply update(const ApiRequest &request) const;
    HttpReply remove(const ApiRequest &request) const;
    HttpReply setLocked(const ApiRequest &request, bool locked) const;

    const Sql &m_sql;
};
