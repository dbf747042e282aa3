/*
 * Serves the stock records of temp_stocks: two paged lists, an update by id and the bulk sent
 * update. The lists and the single fetch share one column list, one set of joins and one
 * row-to-JSON function, so a record looks the same wherever it is answered. An update checks the
 * record and its input, writes the row and answers it as read back from the database. The
 * converted flag decides which list a record is in, and only the bulk update changes it here.
 */
#include "processing/processing_stock_endpoints.h"

#include "auth/permission_catalogue.h"
#include "core/api_error.h"
#include "core/body_reader.h"
#include "core/json_values.h"
#include "core/paged_query.h"
#include "core/record_lookup.h"
#include "core/route_group.h"
#include "core/sql_values.h"
#include "core/wire_time.h"

#include "processing/bulk_sent_update.h"
#include "processing/processing_filters.h"
#include <climits>

using namespace JsonValues;

namespace {

// The aliases are the names stockJson reads, so a renamed or added column must be changed in both
// places. Without a user the COALESCE and TRIM turn the name into an empty text instead of NULL.
const QString stockSelect = QStringLiteral(
    "s.id AS id, u.id AS user_id, "
    "TRIM(COALESCE(u.first_name, '') || ' ' || COALESCE(u.last_name, '')) AS user_name, "
    "u.first_name AS first_name, u.last_name AS last_name, tp.number AS user_number, "
    "wo.id AS work_order_id, wo.number AS work_order_number, "
    "wo.number_digit AS work_order_number_digit, wc.id AS work_centre_id, "
    "wc.code AS work_centre_code, wc.name AS work_centre_name, "
    "wc.description AS work_centre_description, s.part_number AS part_number, "
    "s.quantity AS quantity, s.status AS status, s.scan_time AS scan_time, s.sent AS sent, "
    "s.send_time AS send_time, s.converted AS converted, s.notes AS notes");

// The joins decide which records can be seen: one without a trades person, user or work centre is
// still listed with those columns NULL, while one whose work order is gone matches nothing, in the
// lists and in fetch alike.
const QString stockFrom = QStringLiteral(
    "FROM temp_stocks s LEFT JOIN trades_persons tp ON tp.id = s.trades_person_id "
    "LEFT JOIN users u ON u.id = tp.user_id "
    "JOIN work_orders wo ON wo.id = s.work_order_id "
    "LEFT JOIN work_centres wc ON wc.id = s.work_centre_id");

// The key names are the contract with the client and mix two spellings, such as workCentreCode and
// workCenterName, so they must not be evened out. A NULL number read with toLongLong becomes 0.
Json stockJson(const QSqlQuery &row)
{
    Json stock = Json::object();
    stock["tempStockId"] = text(row.value("id"));
    stock["userId"] = text(row.value("user_id"));
    stock["userName"] = textOrNull(row.value("user_name"));
    stock["firstName"] = textOrNull(row.value("first_name"));
    stock["lastName"] = textOrNull(row.value("last_name"));
    stock["userNumber"] = textOrNull(row.value("user_number"));
    stock["workOrderId"] = text(row.value("work_order_id"));
    stock["workOrderNumber"] = text(row.value("work_order_number"));
    stock["workOrderNumberDigit"] = row.value("work_order_number_digit").toLongLong();
    stock["workCentreId"] = text(row.value("work_centre_id"));
    stock["workCentreCode"] = text(row.value("work_centre_code"));
    stock["workCenterName"] = textOrNull(row.value("work_centre_name"));
    stock["workCenterDescription"] = textOrNull(row.value("work_centre_description"));
    stock["partNumber"] = text(row.value("part_number"));
    stock["quantity"] = row.value("quantity").toLongLong();
    stock["status"] = row.value("status").toLongLong();
    stock["scanTime"] = textOrNull(row.value("scan_time"));
    stock["sent"] = boolean(row.value("sent"));
    stock["sendTime"] = textOrNull(row.value("send_time"));
    stock["converted"] = boolean(row.value("converted"));
    stock["notes"] = textOrNull(row.value("notes"));
    return stock;
}

} // namespace

// The handlers capture this object, so it must live as long as the router can call them. The two
// list routes differ only in the flag they pass to list.
void ProcessingStockEndpoints::registerRoutes(Router &router)
{
    RouteGroup::add(
        router, QStringLiteral("/api/WorkOrderTempStocks"), Permissions::navigationsTempTimes,
        {{QStringLiteral("POST"), QStringLiteral("/pagination"), [this](ApiRequest &r) { return list(r, false); },
          true},
         {QStringLiteral("POST"), QStringLiteral("/pagination/converted-temp-stocks"),
          [this](ApiRequest &r) { return list(r, true); }, true},
         {QStringLiteral("PUT"), QStringLiteral("/{id}"), [this](ApiRequest &r) { return update(r); }},
         {QStringLiteral("POST"), QStringLiteral("/workordertempstocks/bulk-update-sent"), [this](ApiRequest &r) {
              BulkSentUpdate::apply(m_sql, "temp_stocks", QStringLiteral("Processing stock"),
                                    BodyReader(r.body).array("tempStockIds"));
              return HttpReply::noContent();
          }}});
}

// Besides reading one record, this is the existence check of update: an unknown id throws not
// found.
Json ProcessingStockEndpoints::fetch(const QString &id) const
{
    auto row = m_sql.first(QStringLiteral("SELECT ") + stockSelect + QLatin1Char(' ') + stockFrom
                               + QStringLiteral(" WHERE s.id = ?"),
                           {id});
    if (!row)
        throw ApiError::notFound(QStringLiteral("Processing stock"));
    return stockJson(*row);
}

HttpReply ProcessingStockEndpoints::list(const ApiRequest &request, bool converted) const
{
    PagedQuery query(m_sql, stockSelect, stockFrom);
    const PagedQuery::Columns columns = {
        {QStringLiteral("workOrderNumber"), QStringLiteral("wo.number")},
        {QStringLiteral("partNumber"), QStringLiteral("s.part_number")},
        {QStringLiteral("userNumber"), QStringLiteral("tp.number")},
        {QStringLiteral("userName"),
         QStringLiteral("(COALESCE(u.first_name, '') || ' ' || COALESCE(u.last_name, ''))")},
        {QStringLiteral("notes"), QStringLiteral("s.notes")}};
    // Scan time and quantity can be sorted by but are not searched as text, so they join only this
    // copy. Scan time sorts by its milliseconds because the stored texts may be in local or UTC
    // form and would not order correctly.
    PagedQuery::Columns sortable = columns;
    sortable.append({QStringLiteral("scanTime"), QStringLiteral("s.scan_ms")});
    sortable.append({QStringLiteral("quantity"), QStringLiteral("s.quantity")});
    // The id after the scan time settles ties, so records with equal times keep a fixed order from
    // page to page.
    query.where(QStringLiteral("s.converted = ?"), {converted ? 1 : 0})
        .searchIn(columns)
        .sortBy(sortable, QStringLiteral("s.scan_ms, s.id"));
    ProcessingFilters::apply(query, request.body, {"scanTimeFrom", "scanTimeTo", QStringLiteral("s.scan_ms")});
    return query.answer(request, stockJson);
}

HttpReply ProcessingStockEndpoints::update(const ApiRequest &request) const
{
    const QString id = request.param(QStringLiteral("id"));
    // The result is dropped: the call is here to throw for an unknown id before the fields of the
    // body are checked.
    fetch(id);
    const BodyReader body(request.body);
    // The client names the work order by number while the row stores its id, hence the lookup.
    const QString workOrderId = RecordLookup(m_sql).workOrderIdByNumber(body.requiredText("workOrderNumber"));
    const qint64 status = body.integer("status");
    if (status != 1 && status != 2)
        throw ApiError::badRequest(QStringLiteral("\"status\" must be 1 (issue) or 2 (return)."));
    // The text and the milliseconds of one scan are written together. The text is what the client
    // gets back and the milliseconds are what the lists filter and sort by, so changing one alone
    // would make them disagree.
    const WireTime scan = body.requiredTime("scanTime");

    m_sql.run(QStringLiteral("UPDATE temp_stocks SET work_order_id = ?, part_number = ?, "
                             "quantity = ?, status = ?, scan_time = ?, scan_ms = ?, sent = ?, "
                             "notes = ? WHERE id = ?"),
              // The client holds a quantity as a 32-bit whole number.
              {workOrderId, body.requiredText("partNumber"), body.integer("quantity", INT_MIN, INT_MAX), status,
               scan.text, scan.epochMs, body.boolean("sent", false) ? 1 : 0, orNull(body.optionalText("notes")),
               id});
    // Reading the row again picks up the joined values of the new work order. A request without
    // "sent" has stored 0, and converted is untouched, so the record stays in its list.
    return HttpReply::json(fetch(id));
}
