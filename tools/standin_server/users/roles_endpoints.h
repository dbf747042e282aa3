/*
 * Ties the role and claim routes to one Sql held by reference. The registered handlers capture
 * this object's address, so it and the Sql must stay alive while the router can call them.
 */
#pragma once

#include "core/router.h"
#include "storage/sql.h"

// Roles, permission policies and the claims each role holds.
class RolesEndpoints
{
public:
    explicit RolesEndpoints(const Sql &sql) : m_sql(sql) {}

    void registerRoutes(Router &router);

private:
    HttpReply roles() const;
    // A null policy means all claims; otherwise only those of the named policy are listed.
    HttpReply claims(const ApiRequest &request, const QString &policy) const;
    HttpReply updateClaims(const ApiRequest &request) const;

    QString roleIdByName(const QString &name) const;

    const Sql &m_sql;
};
