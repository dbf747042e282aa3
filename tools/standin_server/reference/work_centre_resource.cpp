/*
 * Describes work centres as SQL fragments, column maps and lambdas for the shared record handling,
 * and adds one route of its own. The definition supplies the queries with the create and update
 * steps, while the extra PUT route switches the default flag and can change the texts in the same
 * call. The lambdas hold references to the Sql object, and the route also to the resource, so both
 * must outlive whatever keeps the lambdas.
 */
#include "reference/work_centre_resource.h"

#include "core/api_error.h"
#include "core/body_reader.h"
#include "core/ids.h"
#include "core/json_values.h"
#include "core/sql_values.h"
#include "reference/archivable_resource.h"
#include "storage/transaction.h"

using namespace JsonValues;

ResourceDefinition WorkCentreResource::definition(const Sql &sql)
{
    ResourceDefinition d;
    d.base = QStringLiteral("/api/WorkCentres");
    d.label = QStringLiteral("Work centre");
    d.table = QStringLiteral("work_centres");
    d.alias = QStringLiteral("wc");
    // The AS names are the keys that toJson reads from each row, so an alias must change in both
    // places.
    d.select = QStringLiteral("wc.id AS id, wc.name AS name, wc.code AS code, "
                              "wc.description AS description, wc.is_default AS is_default");
    d.from = QStringLiteral("FROM work_centres wc");
    d.searchColumns = {{QStringLiteral("name"), QStringLiteral("wc.name")},
                       {QStringLiteral("code"), QStringLiteral("wc.code")},
                       {QStringLiteral("description"), QStringLiteral("wc.description")}};
    d.sortColumns = d.searchColumns;
    // The id breaks ties between equal names, which keeps the row order stable from one query to
    // the next.
    d.defaultOrder = QStringLiteral("wc.name, wc.id");
    d.toJson = [](const QSqlQuery &row) {
        Json record = Json::object();
        record["workCentreId"] = text(row.value("id"));
        record["name"] = text(row.value("name"));
        record["code"] = text(row.value("code"));
        record["description"] = textOrNull(row.value("description"));
        record["isDefault"] = boolean(row.value("is_default"));
        return record;
    };
    // The insert leaves out is_default, so a new row takes the column's own default. Within this
    // class only the set-default route writes the flag.
    d.create = [&sql](const ApiRequest &request) {
        const BodyReader body(request.body);
        const QString id = Ids::create();
        sql.run(
            QStringLiteral("INSERT INTO work_centres (id, name, code, description) "
                           "VALUES (?, ?, ?, ?)"),
            {id, body.requiredText("name"), body.requiredText("code"), orNull(body.optionalText("description"))});
        return id;
    };
    d.update = [&sql](const ApiRequest &request, const QString &id) {
        const BodyReader body(request.body);
        sql.run(
            QStringLiteral("UPDATE work_centres SET name = ?, code = ?, description = ? "
                           "WHERE id = ?"),
            {body.requiredText("name"), body.requiredText("code"), orNull(body.optionalText("description")), id});
    };
    return d;
}

void WorkCentreResource::registerSetDefault(Router &router, const Sql &sql, const ArchivableResource &resource)
{
    RouteOptions options;
    options.readsBody = true;
    router.add(
        QStringLiteral("PUT"), QStringLiteral("/api/WorkCentres/{id}/{flag}/set-default-work-centre"),
        [&sql, &resource](ApiRequest &request) {
            const QString id = request.param(QStringLiteral("id"));
            // Lower-casing first lets True and FALSE pass too. Other values are refused before the
            // database is touched.
            const QString flag = request.param(QStringLiteral("flag")).toLower();
            if (flag != QLatin1String("true") && flag != QLatin1String("false"))
                throw ApiError::badRequest(QStringLiteral("The flag must be true or false."));
            resource.fetch(id);

            const BodyReader body(request.body);
            // Clearing the other rows and writing this one must be committed together, or a
            // failure between them could leave no default at all.
            Transaction transaction(sql.database());
            // One work centre is the default at a time.
            if (flag == QLatin1String("true"))
                sql.run(QStringLiteral("UPDATE work_centres SET is_default = 0 WHERE id <> ?"), {id});
            // A false flag clears this row alone and picks no successor. An empty or null name or
            // code keeps the stored value; the description has no such fallback and is written on
            // each call.
            sql.run(QStringLiteral("UPDATE work_centres SET is_default = ?, "
                                   "name = COALESCE(NULLIF(?, ''), name), "
                                   "code = COALESCE(NULLIF(?, ''), code), description = ? "
                                   "WHERE id = ?"),
                    {flag == QLatin1String("true") ? 1 : 0, body.text("name"), body.text("code"),
                     orNull(body.optionalText("description")), id});
            transaction.commit();
            // Read back after the commit, so the reply shows the stored values, including a name
            // or code that was kept.
            return HttpReply::json(resource.fetch(id));
        },
        options);
}
