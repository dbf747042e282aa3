/*
 * Describes the trades person record type for ArchivableResource. A trades person row holds a
 * number and links to a user, a work centre and a classification, so the select joins those tables
 * to show names and descriptions beside the ids. Create and update both go through readBody, which
 * checks the links before anything is written.
 */
#include "reference/trades_person_resource.h"

#include "core/body_reader.h"
#include "core/ids.h"
#include "core/json_values.h"
#include "core/record_lookup.h"

using namespace JsonValues;

namespace {

// The checked values of one request body, shared by create and update so that both accept the same
// input.
struct TradesPersonBody
{
    QString workCentreId;
    QString classificationId;
    QString number;
    QString userId;
};

TradesPersonBody readBody(const Sql &sql, const Json &json)
{
    const BodyReader body(json);
    // Braced values are evaluated from left to right, so with several fields missing the first in
    // this order is the one reported. The order must also match the struct, as the members are all
    // strings and a swap would still compile.
    TradesPersonBody fields{body.requiredText("workCentreId"), body.requiredText("classificationId"),
                            body.requiredText("number").trimmed(), body.requiredText("userId")};
    const RecordLookup lookup(sql);
    // The links are looked up one by one so that the error can name the wrong one; a failed
    // foreign key in the database would not say which it was. The last argument is the wording for
    // the message, which is why a classification appears as an activity type.
    lookup.requireId("work_centres", fields.workCentreId, QStringLiteral("work centre"));
    lookup.requireId("classifications", fields.classificationId, QStringLiteral("activity type"));
    lookup.requireId("users", fields.userId, QStringLiteral("user"));
    return fields;
}

} // namespace

ResourceDefinition TradesPersonResource::definition(const Sql &sql)
{
    ResourceDefinition d;
    d.base = QStringLiteral("/api/TradesPersons");
    d.label = QStringLiteral("Trades person");
    d.table = QStringLiteral("trades_persons");
    d.alias = QStringLiteral("tp");
    d.select = QStringLiteral("tp.id AS id, u.first_name AS first_name, u.last_name AS last_name, "
                              "tp.number AS number, tp.company_id AS company_id, "
                              "tp.user_id AS user_id, tp.classification_id AS classification_id, "
                              "tp.work_centre_id AS work_centre_id, "
                              "wc.description AS work_centre_description, "
                              "c.description AS classification_description");
    // LEFT JOINs keep a trades person in the lists even when a linked row is missing. The aliases
    // u, wc and c are used by the select, search and sort texts, so they must change together.
    d.from = QStringLiteral("FROM trades_persons tp LEFT JOIN users u ON u.id = tp.user_id "
                            "LEFT JOIN work_centres wc ON wc.id = tp.work_centre_id "
                            "LEFT JOIN classifications c ON c.id = tp.classification_id");
    // Names and descriptions are searched in the joined tables, so a search for a work centre's
    // description finds the people who belong to it.
    d.searchColumns = {{QStringLiteral("number"), QStringLiteral("tp.number")},
                       {QStringLiteral("firstName"), QStringLiteral("u.first_name")},
                       {QStringLiteral("lastName"), QStringLiteral("u.last_name")},
                       {QStringLiteral("workCentreDescription"), QStringLiteral("wc.description")},
                       {QStringLiteral("classificationDescription"), QStringLiteral("c.description")}};
    d.sortColumns = d.searchColumns;
    d.defaultOrder = QStringLiteral("tp.number, tp.id");
    d.toJson = [](const QSqlQuery &row) {
        Json record = Json::object();
        record["tradesPersonId"] = text(row.value("id"));
        record["firstName"] = text(row.value("first_name"));
        record["lastName"] = text(row.value("last_name"));
        record["number"] = text(row.value("number"));
        record["companyId"] = text(row.value("company_id"));
        record["userId"] = text(row.value("user_id"));
        record["classificationId"] = text(row.value("classification_id"));
        record["workCentreId"] = text(row.value("work_centre_id"));
        // The two descriptions go out as null when the join finds no row or the description is
        // unset.
        record["workCentreDescription"] = textOrNull(row.value("work_centre_description"));
        record["classificationDescription"] = textOrNull(row.value("classification_description"));
        return record;
    };
    d.create = [&sql](const ApiRequest &request) {
        const TradesPersonBody fields = readBody(sql, request.body);
        const QString id = Ids::create();
        // The bound values follow the column list by position. The company is taken from the
        // caller, and the id made here is returned so that the new record can be read back.
        sql.run(QStringLiteral("INSERT INTO trades_persons (id, number, company_id, user_id, "
                               "classification_id, work_centre_id) VALUES (?, ?, ?, ?, ?, ?)"),
                {id, fields.number, request.caller().companyId, fields.userId, fields.classificationId,
                 fields.workCentreId});
        return id;
    };
    d.update = [&sql](const ApiRequest &request, const QString &id) {
        // The body needs all four fields on an update as well; there is no partial change.
        const TradesPersonBody fields = readBody(sql, request.body);
        // The company is not set here, so an edit by another caller does not move the record to a
        // different company.
        sql.run(QStringLiteral("UPDATE trades_persons SET number = ?, user_id = ?, "
                               "classification_id = ?, work_centre_id = ? WHERE id = ?"),
                {fields.number, fields.userId, fields.classificationId, fields.workCentreId, id});
    };
    return d;
}
