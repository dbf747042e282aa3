#pragma once

#include "core/router.h"
#include "storage/sql.h"

// The signed-in user's own record: read and profile update.
class CurrentUserEndpoints
{
public:
    explicit CurrentUserEndpoints(const Sql &sql) : m_sql(sql) {}

    void registerRoutes(Router &router);

private:
    HttpReply update(const ApiRequest &request) const;

    const Sql &m_sql;
};
