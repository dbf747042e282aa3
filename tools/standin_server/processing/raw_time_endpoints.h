#pragma once

#include "core/router.h"
#include "storage/sql.h"

// Raw reader scans: the paged list and the delete of one scan.
class RawTimeEndpoints
{
public:
    explicit RawTimeEndpoints(const Sql &sql) : m_sql(sql) {}

    void registerRoutes(Router &router);

private:
    HttpReply list(const ApiRequest &request) const;
    HttpReply remove(const ApiRequest &request) const;

    const Sql &m_sql;
};
