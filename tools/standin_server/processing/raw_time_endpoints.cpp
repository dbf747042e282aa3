/*
 * Lists the rows of raw_times page by page and deletes single ones; there is no update. The list
 * joins each row to its reader, person, work order and operation, and turns it into JSON by alias.
 * Unlike the processing lists, it has no converted state and adds no time or code filters of its
 * own.
 */
#include "processing/raw_time_endpoints.h"

#include "auth/permission_catalogue.h"
#include "core/api_error.h"
#include "core/json_values.h"
#include "core/paged_query.h"
#include "core/route_group.h"

using namespace JsonValues;

namespace {

// Apart from the id, the texts go through textOrNull, since any joined row may be missing. The
// exception is operatorNumberDigit, which is a number and reads as 0 when there is no operation.
Json rawJson(const QSqlQuery &row)
{
    Json raw = Json::object();
    raw["tempTimeId"] = text(row.value("id"));
    raw["readerNumber"] = textOrNull(row.value("reader_number"));
    raw["firstName"] = textOrNull(row.value("first_name"));
    raw["lastName"] = textOrNull(row.value("last_name"));
    raw["tradesPersonId"] = textOrNull(row.value("trades_person_id"));
    raw["tradesPersonNumber"] = textOrNull(row.value("trades_person_number"));
    raw["userId"] = textOrNull(row.value("user_id"));
    raw["workOrderNumber"] = textOrNull(row.value("work_order_number"));
    raw["operatorNumber"] = textOrNull(row.value("operator_number"));
    raw["operatorNumberDigit"] = row.value("operator_number_digit").toLongLong();
    raw["time"] = textOrNull(row.value("time"));
    raw["type"] = textOrNull(row.value("type"));
    return raw;
}

} // namespace

void RawTimeEndpoints::registerRoutes(Router &router)
{
    // The prefix lies below that of the processing times and uses the same permission, so a role
    // that may open those can also list and delete raw times.
    RouteGroup::add(
        router, QStringLiteral("/api/WorkOrderTempTimes/raw-times"), Permissions::navigationsTempTimes,
        {{QStringLiteral("POST"), QStringLiteral("/pagination"), [this](ApiRequest &r) { return list(r); }, true},
         {QStringLiteral("DELETE"), QStringLiteral("/{id}"), [this](ApiRequest &r) { return remove(r); }}});
}

HttpReply RawTimeEndpoints::list(const ApiRequest &request) const
{
    // All joins are left joins, so a raw time stays visible even when its reader, person, work
    // order or operation is unknown. An inner join would hide just those rows, and they could no
    // longer be found here to be deleted.
    PagedQuery query(m_sql,
                     QStringLiteral("rt.id AS id, rd.number AS reader_number, u.first_name AS first_name, "
                                    "u.last_name AS last_name, tp.id AS trades_person_id, "
                                    "tp.number AS trades_person_number, u.id AS user_id, "
                                    "wo.number AS work_order_number, op.number AS operator_number, "
                                    "op.number_digit AS operator_number_digit, rt.time AS time, "
                                    "rt.type AS type"),
                     QStringLiteral("FROM raw_times rt LEFT JOIN readers rd ON rd.id = rt.reader_id "
                                    "LEFT JOIN trades_persons tp ON tp.id = rt.trades_person_id "
                                    "LEFT JOIN users u ON u.id = tp.user_id "
                                    "LEFT JOIN work_orders wo ON wo.id = rt.work_order_id "
                                    "LEFT JOIN operations op ON op.id = rt.operation_id"));
    // The same pairs serve the text search and, with the time added below, the sorting. The first
    // and last name are separate columns here, so a search text is compared with each of them and
    // not with the full name.
    const PagedQuery::Columns columns = {{QStringLiteral("readerNumber"), QStringLiteral("rd.number")},
                                         {QStringLiteral("firstName"), QStringLiteral("u.first_name")},
                                         {QStringLiteral("lastName"), QStringLiteral("u.last_name")},
                                         {QStringLiteral("tradesPersonNumber"), QStringLiteral("tp.number")},
                                         {QStringLiteral("workOrderNumber"), QStringLiteral("wo.number")},
                                         {QStringLiteral("operatorNumber"), QStringLiteral("op.number")},
                                         {QStringLiteral("type"), QStringLiteral("rt.type")}};
    PagedQuery::Columns sortable = columns;
    // Sorted by the milliseconds and kept out of the search, where a number of milliseconds would
    // be of no use to someone typing a time.
    sortable.append({QStringLiteral("time"), QStringLiteral("rt.time_ms")});
    // Newest first, unlike the processing lists, with the id settling equal times.
    query.searchIn(columns).sortBy(sortable, QStringLiteral("rt.time_ms DESC, rt.id"));
    return query.answer(request, rawJson);
}

HttpReply RawTimeEndpoints::remove(const ApiRequest &request) const
{
    const QString id = request.param(QStringLiteral("id"));
    // The number of deleted rows doubles as the existence check, so no read is needed beforehand.
    // Deleting the same id a second time removes 0 rows and answers not found.
    if (m_sql.write(QStringLiteral("DELETE FROM raw_times WHERE id = ?"), {id}) == 0)
        throw ApiError::notFound(QStringLiteral("Raw time"));
    return HttpReply::noContent();
}
