#pragma once

#include "core/router.h"
#include "storage/sql.h"

// Processing stocks (issues and returns): the active and converted lists, the update of one,
// and the bulk sent update.
class ProcessingStockEndpoints
{
public:
    explicit ProcessingStockEndpoints(const Sql &sql) : m_sql(sql) {}

    void registerRoutes(Router &router);

private:
    HttpReply list(const ApiRequest &request, bool converted) const;
    HttpReply update(const ApiRequest &request) const;
    Json fetch(const QString &id) const;

    const Sql &m_sql;
};
