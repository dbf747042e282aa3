#pragma once

#include "core/router.h"
#include "storage/sql.h"

// Processing times: the active and converted lists, the update of one, and the bulk sent
// update that converts them.
class ProcessingTimeEndpoints
{
public:
    explicit ProcessingTimeEndpoints(const Sql &sql) : m_sql(sql) {}

    void registerRoutes(Router &router);

private:
    HttpReply list(const ApiRequest &request, bool converted) const;
    HttpReply update(const ApiRequest &request) const;
    Json fetch(const QString &id) const;

    const Sql &m_sql;
};
