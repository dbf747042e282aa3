#pragma once

#include "core/router.h"
#include "storage/sql.h"

// Work-order times: single and bulk creation from processing times, the active and archived
// lists, archive, unarchive and delete.
class WorkOrderTimeEndpoints
{
public:
    explicit WorkOrderTimeEndpoints(const Sql &sql) : m_sql(sql) {}

    void registerRoutes(Router &router);

private:
    HttpReply list(const ApiRequest &request, bool archived) const;
    HttpReply create(const ApiRequest &request) const;
    HttpReply bulkCreate(const ApiRequest &request) const;
    HttpReply setArchived(const ApiRequest &request, bool archived) const;
    HttpReply remove(const ApiRequest &request) const;

    QString insert(const Json &item, const QVariant &batchNumber, const QVariant &batchId) const;
    Json fetch(const QString &id) const;
    void requireRecord(const QString &id) const;

    const Sql &m_sql;
};
