/*
 * Registers the work-order list route, whose handler reads through an Sql held by reference that
 * must outlive this object.
 */
#pragma once

#include "core/router.h"
#include "storage/sql.h"

// The work-order lookup list.
class WorkOrderEndpoints
{
public:
    explicit WorkOrderEndpoints(const Sql &sql) : m_sql(sql) {}

    void registerRoutes(Router &router);

private:
    const Sql &m_sql;
};
