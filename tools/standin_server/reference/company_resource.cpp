/*
 * Describes the company record type for ArchivableResource and adds the GET for one company, which
 * the standard routes lack. Access depends on the caller: super-users pass every check, and others
 * are tied to the company id in their Principal. The authorise function guards actions on a
 * record, while the scope callback narrows the lists to that same company.
 */
#include "reference/company_resource.h"

#include "core/api_error.h"
#include "core/body_reader.h"
#include "core/json_values.h"
#include "core/sql_values.h"
#include "reference/archivable_resource.h"

using namespace JsonValues;

namespace {

void authorise(const Principal &caller, ResourceDefinition::Action action, const QString &id)
{
    if (caller.isSuperUser())
        return;
    // A caller of company 7 owns the id "7". The empty id used for create and lists never matches,
    // because a number always gives at least one digit.
    const bool own = id == QString::number(caller.companyId);
    switch (action) {
    case ResourceDefinition::Action::Read:
        // Lists (no id) are narrowed by the scope instead.
        if (!id.isEmpty() && !own)
            throw ApiError::notFound(QStringLiteral("Company"));
        return;
    case ResourceDefinition::Action::Update:
        if (own)
            return;
        break;
    // Create, archive and delete end in the refusal below, even for the caller's own company.
    default: break;
    }
    throw ApiError::forbidden(QStringLiteral("Only a super-user maintains companies other than their own."));
}

} // namespace

ResourceDefinition CompanyResource::definition(const Sql &sql)
{
    ResourceDefinition d;
    d.base = QStringLiteral("/api/Companies");
    d.label = QStringLiteral("Company");
    d.table = QStringLiteral("companies");
    d.alias = QStringLiteral("co");
    d.select = QStringLiteral("co.id AS id, co.name AS name, co.code AS code, "
                              "co.description AS description");
    d.from = QStringLiteral("FROM companies co");
    d.searchColumns = {{QStringLiteral("name"), QStringLiteral("co.name")},
                       {QStringLiteral("code"), QStringLiteral("co.code")},
                       {QStringLiteral("description"), QStringLiteral("co.description")}};
    d.sortColumns = d.searchColumns;
    d.defaultOrder = QStringLiteral("co.name, co.id");
    d.toJson = [](const QSqlQuery &row) {
        Json record = Json::object();
        record["companyId"] = text(row.value("id"));
        record["name"] = text(row.value("name"));
        record["code"] = text(row.value("code"));
        record["description"] = textOrNull(row.value("description"));
        return record;
    };
    d.create = [&sql](const ApiRequest &request) {
        const BodyReader body(request.body);
        // The id is left out of the insert because SQLite assigns it, unlike the record types that
        // make theirs with Ids::create.
        sql.run(QStringLiteral("INSERT INTO companies (name, code, description) VALUES (?, ?, ?)"),
                {body.requiredText("name"), body.requiredText("code"), orNull(body.optionalText("description"))});
        // This gives the row id of the latest insert on the connection, so no other insert may
        // come between the two statements.
        return sql.scalar(QStringLiteral("SELECT last_insert_rowid()")).toString();
    };
    d.update = [&sql](const ApiRequest &request, const QString &id) {
        const BodyReader body(request.body);
        sql.run(
            QStringLiteral("UPDATE companies SET name = ?, code = ?, description = ? "
                           "WHERE id = ?"),
            {body.requiredText("name"), body.requiredText("code"), orNull(body.optionalText("description")), id});
    };
    // Lists pass authorise with an empty id, so this condition is what keeps other companies out
    // of them. Removing it would show them all to every caller.
    d.scope = [](PagedQuery &query, const Principal &caller) {
        if (!caller.isSuperUser())
            query.where(QStringLiteral("co.id = ?"), {caller.companyId});
    };
    d.authorise = authorise;
    return d;
}

void CompanyResource::registerGet(Router &router, const ArchivableResource &resource)
{
    // The handler keeps a reference to the resource, which must live as long as the router.
    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/Companies/{id}"),
        [&resource](ApiRequest &request) {
            const QString id = request.param(QStringLiteral("id"));
            // The check comes before the lookup, so a refused caller causes no database read.
            authorise(request.caller(), ResourceDefinition::Action::Read, id);
            return HttpReply::json(resource.fetch(id));
        },
        RouteOptions::reading());
}
