#pragma once

#include "core/router.h"
#include "storage/sql.h"

// Products with their stock, and the usage of products per work order.
class ProductEndpoints
{
public:
    explicit ProductEndpoints(const Sql &sql) : m_sql(sql) {}

    void registerRoutes(Router &router);

private:
    HttpReply list(const ApiRequest &request) const;
    HttpReply create(const ApiRequest &request) const;
    HttpReply remove(const ApiRequest &request) const;
    HttpReply changeStock(const ApiRequest &request, int sign) const;
    HttpReply usage(const ApiRequest &request) const;

    Json fetch(const QString &id) const;

    const Sql &m_sql;
};
