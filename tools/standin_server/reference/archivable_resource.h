#pragma once

#include "core/router.h"
#include "reference/resource_definition.h"
#include "storage/sql.h"

// The paged and archived lists, create, update, delete, archive and unarchive of one
// reference record type.
class ArchivableResource
{
public:
    ArchivableResource(const Sql &sql, ResourceDefinition definition);

    void registerRoutes(Router &router);

    // The record as the lists show it; 404 when there is none.
    Json fetch(const QString &id) const;
    const ResourceDefinition &definition() const { return m_definition; }

private:
    HttpReply list(const ApiRequest &request, bool archived) const;
    HttpReply create(const ApiRequest &request) const;
    HttpReply update(const ApiRequest &request) const;
    HttpReply remove(const ApiRequest &request) const;
    HttpReply setArchived(const ApiRequest &request, bool archived) const;

    void authorise(const ApiRequest &request, ResourceDefinition::Action action, const QString &id) const;
    void requireRecord(const QString &id) const;

    const Sql &m_sql;
    ResourceDefinition m_definition;
};
