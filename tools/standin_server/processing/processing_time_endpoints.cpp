/*
 * Serves the time records of temp_times: two paged lists, an update by id and the bulk sent
 * update. Lists and single reads go through the same select, joins and JSON function, so the
 * aliases in the SQL and the names read from the row have to match. An update confirms the record
 * exists, resolves the work order number and checks the activity type before writing, then answers
 * the stored row. Converted records move from the first list to the second, which happens through
 * the bulk update.
 */
#include "processing/processing_time_endpoints.h"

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

using namespace JsonValues;

namespace {

// Each alias here is read by name in timeJson, so a column added for the client needs a line in
// both. Several tables have an id, number or code, and the aliases are what keep them apart in the
// result.
const QString timeSelect = QStringLiteral(
    "t.id AS id, u.id AS user_id, t.operation_number AS operation_number, "
    "TRIM(COALESCE(u.first_name, '') || ' ' || COALESCE(u.last_name, '')) AS user_name, "
    "tp.number AS user_number, wo.id AS work_order_id, wo.number AS work_order_number, "
    "wo.number_digit AS work_order_number_digit, op.id AS operator_id, "
    "op.number AS operator_number, op.number_digit AS operator_number_digit, "
    "c.id AS classification_id, c.code AS classification_code, "
    "c.description AS classification_description, wc.id AS work_centre_id, "
    "wc.code AS work_centre_code, wc.name AS work_centre_name, "
    "wc.description AS work_centre_description, t.start_time AS start_time, "
    "t.start_record_id AS start_record_id, t.start_reader_id AS start_reader_id, "
    "t.end_time AS end_time, t.end_record_id AS end_record_id, "
    "t.end_reader_id AS end_reader_id, t.hours AS hours, t.total AS total, "
    "t.daily_total AS daily_total, t.sent AS sent, t.send_time AS send_time, "
    "t.converted AS converted");

// A time needs its trades person and its work order: if either row is missing, the inner join
// hides the record from the lists and makes fetch throw not found. The user, operation,
// classification and work centre are optional, and their columns are NULL when absent.
const QString timeFrom = QStringLiteral("FROM temp_times t JOIN trades_persons tp ON tp.id = t.trades_person_id "
                                        "LEFT JOIN users u ON u.id = tp.user_id "
                                        "JOIN work_orders wo ON wo.id = t.work_order_id "
                                        "LEFT JOIN operations op ON op.id = t.operation_id "
                                        "LEFT JOIN classifications c ON c.id = t.classification_id "
                                        "LEFT JOIN work_centres wc ON wc.id = t.work_centre_id");

// Turns a joined row into the client's object. With no operation joined, operatorNumberDigit comes
// out as 0, since toLongLong reads NULL as 0. The spellings differ between keys, as in
// workCenterId and workCentreCode, and the client reads them exactly as written.
Json timeJson(const QSqlQuery &row)
{
    Json time = Json::object();
    time["tempTimeId"] = text(row.value("id"));
    time["userId"] = text(row.value("user_id"));
    time["operationNumber"] = text(row.value("operation_number"));
    time["userName"] = textOrNull(row.value("user_name"));
    time["userNumber"] = textOrNull(row.value("user_number"));
    time["workOrderId"] = text(row.value("work_order_id"));
    time["workOrderNumber"] = text(row.value("work_order_number"));
    time["workOrderNumberDigit"] = row.value("work_order_number_digit").toLongLong();
    time["operatorId"] = text(row.value("operator_id"));
    time["operatorNumber"] = text(row.value("operator_number"));
    time["operatorNumberDigit"] = row.value("operator_number_digit").toLongLong();
    time["classificationId"] = text(row.value("classification_id"));
    time["classificationCode"] = text(row.value("classification_code"));
    time["classificationDescription"] = textOrNull(row.value("classification_description"));
    time["workCenterId"] = text(row.value("work_centre_id"));
    time["workCentreCode"] = text(row.value("work_centre_code"));
    time["workCenterName"] = text(row.value("work_centre_name"));
    time["workCenterDescription"] = textOrNull(row.value("work_centre_description"));
    time["startTime"] = textOrNull(row.value("start_time"));
    time["startRecordId"] = textOrNull(row.value("start_record_id"));
    time["startReaderId"] = textOrNull(row.value("start_reader_id"));
    time["endTime"] = textOrNull(row.value("end_time"));
    time["endRecordId"] = textOrNull(row.value("end_record_id"));
    time["endReaderId"] = textOrNull(row.value("end_reader_id"));
    time["hours"] = real(row.value("hours"));
    time["total"] = real(row.value("total"));
    time["dailyTotal"] = real(row.value("daily_total"));
    time["sent"] = boolean(row.value("sent"));
    time["sendTime"] = textOrNull(row.value("send_time"));
    time["converted"] = boolean(row.value("converted"));
    return time;
}

} // namespace

// Both lists run the same method with a different converted flag. The lambdas hold a pointer to
// this object, which must therefore outlive the routes.
void ProcessingTimeEndpoints::registerRoutes(Router &router)
{
    RouteGroup::add(
        router, QStringLiteral("/api/WorkOrderTempTimes"), Permissions::navigationsTempTimes,
        {{QStringLiteral("POST"), QStringLiteral("/pagination"), [this](ApiRequest &r) { return list(r, false); },
          true},
         {QStringLiteral("POST"), QStringLiteral("/pagination/converted-temp-times"),
          [this](ApiRequest &r) { return list(r, true); }, true},
         {QStringLiteral("PUT"), QStringLiteral("/{id}"), [this](ApiRequest &r) { return update(r); }},
         {QStringLiteral("POST"), QStringLiteral("/workordertemptimes/bulk-update-sent"), [this](ApiRequest &r) {
              // The table name and the label are fixed here; the ids are the only part taken from
              // the request. The label starts the error text for an unknown id, such as
              // "Processing time 42".
              BulkSentUpdate::apply(m_sql, "temp_times", QStringLiteral("Processing time"),
                                    BodyReader(r.body).array("tempTimeIds"));
              return HttpReply::noContent();
          }}});
}

// Used twice by update: first to reject an unknown id, then to answer the record as stored.
Json ProcessingTimeEndpoints::fetch(const QString &id) const
{
    auto row = m_sql.first(QStringLiteral("SELECT ") + timeSelect + QLatin1Char(' ') + timeFrom
                               + QStringLiteral(" WHERE t.id = ?"),
                           {id});
    if (!row)
        throw ApiError::notFound(QStringLiteral("Processing time"));
    return timeJson(*row);
}

HttpReply ProcessingTimeEndpoints::list(const ApiRequest &request, bool converted) const
{
    PagedQuery query(m_sql, timeSelect, timeFrom);
    // These pairs map the names the client may use to SQL expressions. The user name has no stored
    // column, so it is built from both parts, with COALESCE keeping a missing part from making the
    // whole name NULL.
    const PagedQuery::Columns columns = {
        {QStringLiteral("workOrderNumber"), QStringLiteral("wo.number")},
        {QStringLiteral("userNumber"), QStringLiteral("tp.number")},
        {QStringLiteral("userName"),
         QStringLiteral("(COALESCE(u.first_name, '') || ' ' || COALESCE(u.last_name, ''))")},
        {QStringLiteral("workCentreCode"), QStringLiteral("wc.code")},
        {QStringLiteral("classificationCode"), QStringLiteral("c.code")}};
    // Start time and hours are added for sorting only. The start sorts by its milliseconds, so
    // local and UTC texts fall in true time order.
    PagedQuery::Columns sortable = columns;
    sortable.append({QStringLiteral("startTime"), QStringLiteral("t.start_ms")});
    sortable.append({QStringLiteral("hours"), QStringLiteral("t.hours")});
    // The flag is bound as 1 or 0, the form in which the column stores it. The id last in the
    // order separates records that start at the same millisecond.
    query.where(QStringLiteral("t.converted = ?"), {converted ? 1 : 0})
        .searchIn(columns)
        .sortBy(sortable, QStringLiteral("t.start_ms, t.id"));
    // The range applies to the start alone: a time that starts before the lower bound and ends
    // after it is left out.
    ProcessingFilters::apply(query, request.body, {"startTimeFrom", "startTimeTo", QStringLiteral("t.start_ms")});
    return query.answer(request, timeJson);
}

HttpReply ProcessingTimeEndpoints::update(const ApiRequest &request) const
{
    const QString id = request.param(QStringLiteral("id"));
    // Called for its exception only, so an unknown id is answered as not found before the fields
    // are looked at.
    fetch(id);
    const BodyReader body(request.body);
    const RecordLookup lookup(m_sql);
    const QString workOrderId = lookup.workOrderIdByNumber(body.requiredText("workOrderNumber"));
    // The request names these startDate and endDate, while the answer calls them startTime and
    // endTime. Only the start is stored in milliseconds as well, because it is the column the
    // lists filter and sort by.
    const WireTime start = body.requiredTime("startDate");
    const WireTime end = body.requiredTime("endDate");
    // The activity type is optional. An empty text skips the check and is stored as NULL, which
    // clears an earlier one; any other value must be an existing classification id.
    const QString classificationId = body.text("classificationId");
    if (!classificationId.isEmpty())
        lookup.requireId("classifications", classificationId, QStringLiteral("activity type"));

    // "sent" here is only the mark to send; converting is the bulk sent update's.
    m_sql.run(QStringLiteral("UPDATE temp_times SET work_order_id = ?, start_time = ?, "
                             "start_ms = ?, end_time = ?, classification_id = ?, hours = ?, "
                             "total = ?, daily_total = ?, sent = ? WHERE id = ?"),
              {workOrderId, start.text, start.epochMs, end.text, emptyAsNull(classificationId),
               body.optionalNumber("hours").value_or(0.0), body.optionalNumber("total").value_or(0.0),
               body.optionalNumber("dailyTotal").value_or(0.0), body.boolean("sent", false) ? 1 : 0, id});
    // The hours and totals are stored as sent, not worked out from start and end, and one left out
    // has become 0.0. The operation, work centre and trades person are not part of the update and
    // keep their values.
    return HttpReply::json(fetch(id));
}
