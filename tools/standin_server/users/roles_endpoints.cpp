/*
 * Lists roles, policies and claims, and changes which claims a role holds. A role arrives by name
 * in the path and is turned into its id before role_claims is touched. Reading pairs each
 * catalogue claim with a flag telling whether the role holds it; writing takes entries of the same
 * shape. An update checks the target role, the body and every entry before it opens a transaction,
 * so a refused request stores nothing.
 */
#include "users/roles_endpoints.h"

#include "auth/authenticator.h"
#include "auth/permission_catalogue.h"
#include "auth/role_guard.h"
#include "core/api_error.h"
#include "core/body_reader.h"
#include "storage/transaction.h"

namespace {

// Builds the one claim shape shared by the listing and the update reply, so a client can send back
// what it read with the flags altered.
Json claimJson(const QString &claim, bool selected)
{
    Json item = Json::object();
    item["type"] = toStd(PermissionCatalogue::claimType());
    item["value"] = toStd(claim);
    item["selected"] = selected;
    return item;
}

} // namespace

void RolesEndpoints::registerRoutes(Router &router)
{
    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/Roles"), [this](ApiRequest &) { return roles(); },
        RouteOptions::reading());
    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/Permissions/policies"),
        [](ApiRequest &) {
            Json list = Json::array();
            for (const QString &policy : PermissionCatalogue::policies())
                list.push_back(toStd(policy));
            return HttpReply::json(list);
        },
        RouteOptions::reading());
    // A null QString stands for "no policy" here, and claims then lists the whole catalogue.
    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/Roles/{role}/Permissions"),
        [this](ApiRequest &r) { return claims(r, QString()); }, RouteOptions::reading());
    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/Roles/{role}/Policies/{policy}/Permissions"),
        [this](ApiRequest &r) { return claims(r, r.param(QStringLiteral("policy"))); }, RouteOptions::reading());

    // Granting claims is user administration: without this a guest could grant itself all.
    RouteOptions administer;
    administer.claim = Permissions::usersModify;
    administer.readsBody = true;
    router.add(
        QStringLiteral("PUT"), QStringLiteral("/api/Roles/{role}/Permissions"),
        [this](ApiRequest &r) { return updateClaims(r); }, administer);
}

QString RolesEndpoints::roleIdByName(const QString &name) const
{
    const QVariant id = m_sql.scalar(QStringLiteral("SELECT id FROM roles WHERE name = ?"), {name});
    // scalar gives null when no row matches, which makes an unknown role name a not-found error
    // instead of an empty id passed on to later statements.
    if (id.isNull())
        throw ApiError::notFound(QStringLiteral("Role ") + name);
    return id.toString();
}

HttpReply RolesEndpoints::roles() const
{
    Json list = Json::array();
    QSqlQuery query = m_sql.run(QStringLiteral("SELECT id, name, priority FROM roles ORDER BY priority"));
    while (query.next()) {
        Json role = Json::object();
        role["id"] = toStd(query.value(0).toString());
        role["name"] = toStd(query.value(1).toString());
        role["priority"] = query.value(2).toInt();
        list.push_back(role);
    }
    return HttpReply::json(list);
}

HttpReply RolesEndpoints::claims(const ApiRequest &request, const QString &policy) const
{
    // The role is resolved first, so an unknown role is reported before an unknown policy.
    const QSet<QString> held = Authenticator::claimsOfRole(m_sql,
                                                           roleIdByName(request.param(QStringLiteral("role"))));
    QStringList listed = PermissionCatalogue::claims();
    // isNull and not isEmpty: an empty but non-null policy is still looked up as a policy name.
    if (!policy.isNull()) {
        listed = PermissionCatalogue::claimsOf(policy);
        // An empty result counts as an unknown policy, so a policy without claims would also be
        // reported as not found.
        if (listed.isEmpty())
            throw ApiError::notFound(QStringLiteral("Policy ") + policy);
    }
    Json list = Json::array();
    // Every listed claim is sent, held or not. With A, B and C listed and only B held, the reply
    // has three entries and just B is selected.
    for (const QString &claim : listed)
        list.push_back(claimJson(claim, held.contains(claim)));
    return HttpReply::json(list);
}

HttpReply RolesEndpoints::updateClaims(const ApiRequest &request) const
{
    const QString roleName = request.param(QStringLiteral("role"));
    const QString roleId = roleIdByName(roleName);
    const Principal &caller = request.caller();
    // The role checks come before the body is read, so a caller who may not touch this role learns
    // nothing about mistakes in the body.
    RoleGuard::requireRole(m_sql, caller, roleName);
    // A role that could widen its own claims would hold every claim the moment it held Modify.
    if (roleName == caller.role)
        throw ApiError::forbidden(QStringLiteral("No role may change its own claims."));
    const BodyReader body(request.body);
    // The body repeats the role's id, which must agree with the name in the path; a mismatch stops
    // the change before any claim is looked at.
    if (body.requiredText("roleId") != roleId)
        throw ApiError::badRequest(QStringLiteral("\"roleId\" is not the id of the role ") + roleName
                                   + QLatin1Char('.'));

    struct Change
    {
        QString claim;
        bool selected;
    };
    // Claims outside the catalogue are refused, so role_claims gains no entry through this route
    // that the listing would not show.
    const QStringList known = PermissionCatalogue::claims();
    // The claims held before the change are needed so that sending back an already held claim is
    // not taken for a new grant.
    const QSet<QString> held = Authenticator::claimsOfRole(m_sql, roleId);
    QList<Change> changes;
    // Collected over the whole loop so that one error names every claim the caller may not grant.
    // The check inside the loop keeps a repeated claim from being named twice.
    QStringList notHeld;
    for (const Json &item : body.array("roleClaims")) {
        if (!item.is_object())
            throw ApiError::badRequest(QStringLiteral("Every role claim must be an object."));
        const BodyReader claimBody(item);
        const QString claim = claimBody.requiredText("value");
        if (!known.contains(claim))
            throw ApiError::badRequest(QStringLiteral("There is no claim ") + claim + QLatin1Char('.'));
        // An entry without the flag counts as a removal. Removing needs no holding of the claim by
        // the caller; only granting does. If the caller holds A and the role holds B, then
        // selecting A and B passes, selecting C is refused, and deselecting C passes.
        const bool selected = claimBody.boolean("selected", false);
        // Otherwise a claim could be handed to a lower role and used through an account of it.
        if (selected && !caller.has(claim) && !held.contains(claim) && !notHeld.contains(claim))
            notHeld.append(claim);
        changes.append({claim, selected});
    }
    if (!notHeld.isEmpty())
        throw ApiError::forbidden(QStringLiteral("The role ") + caller.role
                                  + QStringLiteral(" cannot grant a claim it does not hold: ")
                                  + notHeld.join(QStringLiteral(", ")) + QLatin1Char('.'));

    // All changes stand or fall together: if one statement throws, the destructor rolls back those
    // before it. The transaction is opened on the connection that m_sql uses on this thread, so
    // the statements below belong to it.
    Transaction transaction(m_sql.database());
    Json stored = Json::array();
    // Entries are applied in request order, so for a claim listed twice the last entry decides.
    // Deselecting a claim the role does not hold deletes no row and is no error.
    for (const auto &[claim, selected] : changes) {
        if (selected)
            m_sql.run(QStringLiteral("INSERT OR IGNORE INTO role_claims (role_id, claim) VALUES (?, ?)"),
                      {roleId, claim});
        else
            m_sql.run(QStringLiteral("DELETE FROM role_claims WHERE role_id = ? AND claim = ?"), {roleId, claim});
        // The reply echoes the entries sent, not the role's full set of claims; claims left out of
        // the request keep their state and do not appear.
        stored.push_back(claimJson(claim, selected));
    }
    transaction.commit();

    Json reply = Json::object();
    reply["roleId"] = toStd(roleId);
    reply["roleClaims"] = stored;
    return HttpReply::json(reply);
}
