/*
 * Describes the classification record type as data and callbacks for ArchivableResource, which
 * supplies the routes and calls the lambdas set here.
 */
#include "reference/classification_resource.h"

#include "core/body_reader.h"
#include "core/ids.h"
#include "core/json_values.h"
#include "core/sql_values.h"

using namespace JsonValues;

ResourceDefinition ClassificationResource::definition(const Sql &sql)
{
    ResourceDefinition d;
    d.base = QStringLiteral("/api/Classifications");
    d.label = QStringLiteral("Classification");
    d.table = QStringLiteral("classifications");
    d.alias = QStringLiteral("c");
    // The AS names are the keys toJson reads, and the c alias comes from the from text below.
    d.select = QStringLiteral("c.id AS id, c.code AS code, c.description AS description");
    d.from = QStringLiteral("FROM classifications c");
    d.searchColumns = {{QStringLiteral("code"), QStringLiteral("c.code")},
                       {QStringLiteral("description"), QStringLiteral("c.description")}};
    d.sortColumns = d.searchColumns;
    d.defaultOrder = QStringLiteral("c.code, c.id");
    d.toJson = [](const QSqlQuery &row) {
        Json record = Json::object();
        record["classificationId"] = text(row.value("id"));
        record["code"] = text(row.value("code"));
        record["description"] = textOrNull(row.value("description"));
        return record;
    };
    // The lambdas hold the Sql by reference, so it must outlive the returned definition and its
    // copies.
    d.create = [&sql](const ApiRequest &request) {
        const BodyReader body(request.body);
        const QString id = Ids::create();
        // The code is read before the statement runs, so a body without one inserts nothing. The
        // description may be stored as NULL.
        sql.run(QStringLiteral("INSERT INTO classifications (id, code, description) VALUES (?, ?, ?)"),
                {id, body.requiredText("code"), orNull(body.optionalText("description"))});
        return id;
    };
    d.update = [&sql](const ApiRequest &request, const QString &id) {
        const BodyReader body(request.body);
        // Both columns are written on each update, so the body replaces the record: a stored
        // description is not kept when the body has none.
        sql.run(QStringLiteral("UPDATE classifications SET code = ?, description = ? WHERE id = ?"),
                {body.requiredText("code"), orNull(body.optionalText("description")), id});
    };
    return d;
}
