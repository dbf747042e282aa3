/*
 * Describes the reader record type for ArchivableResource: how a row is selected, searched, sorted
 * and mapped to JSON, and how it is inserted and updated.
 */
#include "reference/reader_resource.h"

#include "core/body_reader.h"
#include "core/ids.h"
#include "core/json_values.h"
#include "core/sql_values.h"

using namespace JsonValues;

ResourceDefinition ReaderResource::definition(const Sql &sql)
{
    ResourceDefinition d;
    d.base = QStringLiteral("/api/Readers");
    d.label = QStringLiteral("Reader");
    d.table = QStringLiteral("readers");
    d.alias = QStringLiteral("rd");
    d.select = QStringLiteral("rd.id AS id, rd.name AS name, rd.number AS number, "
                              "rd.mac_address AS mac_address, rd.company_id AS company_id");
    d.from = QStringLiteral("FROM readers rd");
    // Pairs the field name used in the JSON with its SQL column, for example "macAddress" with
    // rd.mac_address. The same pairs serve for sorting.
    d.searchColumns = {{QStringLiteral("number"), QStringLiteral("rd.number")},
                       {QStringLiteral("name"), QStringLiteral("rd.name")},
                       {QStringLiteral("macAddress"), QStringLiteral("rd.mac_address")}};
    d.sortColumns = d.searchColumns;
    // The id after the number gives readers with equal numbers a fixed order, so that paging does
    // not repeat or skip them.
    d.defaultOrder = QStringLiteral("rd.number, rd.id");
    d.toJson = [](const QSqlQuery &row) {
        Json record = Json::object();
        record["readerId"] = textOrNull(row.value("id"));
        record["name"] = textOrNull(row.value("name"));
        record["number"] = text(row.value("number"));
        record["macAddress"] = textOrNull(row.value("mac_address"));
        record["companyId"] = text(row.value("company_id"));
        return record;
    };
    d.create = [&sql](const ApiRequest &request) {
        const BodyReader body(request.body);
        const QString id = Ids::create();
        // The number is stored trimmed, so " 12 " and "12" end up as the same value. The company
        // is the caller's own and is not read from the body.
        sql.run(QStringLiteral("INSERT INTO readers (id, name, number, mac_address, company_id) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {id, orNull(body.optionalText("name")), body.requiredText("number").trimmed(),
                 orNull(body.optionalText("macAddress")), request.caller().companyId});
        return id;
    };
    d.update = [&sql](const ApiRequest &request, const QString &id) {
        const BodyReader body(request.body);
        // The company is not among the columns set, so a reader stays with the company it was
        // created under. Name and hardware address are overwritten even when the body lacks them;
        // the number is trimmed just as on create.
        sql.run(QStringLiteral("UPDATE readers SET name = ?, number = ?, mac_address = ? "
                               "WHERE id = ?"),
                {orNull(body.optionalText("name")), body.requiredText("number").trimmed(),
                 orNull(body.optionalText("macAddress")), id});
    };
    return d;
}
