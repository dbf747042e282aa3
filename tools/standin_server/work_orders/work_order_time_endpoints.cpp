/*
 * Serves the HTTP routes under /api/WorkOrderTimes, turning request bodies into rows of
 * work_order_times and joined rows back into JSON. Both create routes go through insert and then
 * fetch, so a reply shows the stored row with its user, classification and work centre filled in
 * by the joins. The two lists share one query that differs in the archived flag, and they build
 * their items with the same timeJson as fetch. Archive, unarchive and delete first check that the
 * row exists. State lives in the database; the handlers are const and work through the shared
 * m_sql.
 */
#include "work_orders/work_order_time_endpoints.h"

#include "auth/permission_catalogue.h"
#include "core/api_error.h"
#include "core/body_reader.h"
#include "core/ids.h"
#include "core/json_values.h"
#include "core/paged_query.h"
#include "core/record_lookup.h"
#include "core/route_group.h"
#include "core/sql_values.h"
#include "core/wire_time.h"
#include "storage/transaction.h"

using namespace JsonValues;

namespace {

// The aliases are the contract with timeJson, which reads columns by these names, so rename both
// together. COALESCE keeps one missing name from turning the whole concatenation into NULL, and
// TRIM drops the space left over: NULL and 'Lee' give 'Lee'.
const QString timeSelect = QStringLiteral(
    "wot.id AS id, wot.operation_number AS operation_number, wot.work_order_id AS work_order_id, "
    "TRIM(COALESCE(u.first_name, '') || ' ' || COALESCE(u.last_name, '')) AS user_name, "
    "wo.number AS work_order_number, wo.number_digit AS work_order_number_digit, "
    "wo.description AS work_order_description, wot.user_number AS user_number, "
    "wot.user_id AS user_id, wot.classification_id AS classification_id, "
    "c.code AS classification_code, c.description AS classification_description, "
    "wot.work_centre_id AS work_centre_id, wc.code AS work_centre_code, "
    "wc.name AS work_centre_name, wc.description AS work_centre_description, "
    "wot.start_time AS start_time, wot.end_time AS end_time, "
    "wot.batch_number AS batch_number, wot.batch_id AS batch_id");

// The work order is an inner join, so a time whose order row is gone appears in neither fetch nor
// the lists. The other joins are left joins because insert may store NULL for those ids, and such
// rows must still be returned.
const QString timeFrom = QStringLiteral(
    "FROM work_order_times wot JOIN work_orders wo ON wo.id = wot.work_order_id "
    "LEFT JOIN users u ON u.id = wot.user_id "
    "LEFT JOIN classifications c ON c.id = wot.classification_id "
    "LEFT JOIN work_centres wc ON wc.id = wot.work_centre_id");

Json timeJson(const QSqlQuery &row)
{
    Json time = Json::object();
    // The keys are the wire names, with both "Centre" and "Center" spellings. Changing one changes
    // the reply that clients read.
    time["timeId"] = textOrNull(row.value("id"));
    time["operationNumber"] = text(row.value("operation_number"));
    time["workOrderId"] = text(row.value("work_order_id"));
    time["userName"] = text(row.value("user_name"));
    time["workOrderNumber"] = text(row.value("work_order_number"));
    time["workOrderNumberDigit"] = integerOrNull(row.value("work_order_number_digit"));
    time["workOrderDescription"] = textOrNull(row.value("work_order_description"));
    time["userNumber"] = textOrNull(row.value("user_number"));
    time["userId"] = textOrNull(row.value("user_id"));
    time["classificationId"] = text(row.value("classification_id"));
    time["classificationCode"] = text(row.value("classification_code"));
    time["classificationDescription"] = textOrNull(row.value("classification_description"));
    time["workCenterId"] = text(row.value("work_centre_id"));
    time["workCentreCode"] = text(row.value("work_centre_code"));
    time["workCenterName"] = text(row.value("work_centre_name"));
    time["workCenterDescription"] = textOrNull(row.value("work_centre_description"));
    time["startTime"] = textOrNull(row.value("start_time"));
    time["endTime"] = textOrNull(row.value("end_time"));
    time["batchNumber"] = textOrNull(row.value("batch_number"));
    time["batchId"] = textOrNull(row.value("batch_id"));
    return time;
}

// The request model writes "OperationNumber" but "workOrderNumber"; keys are read the way
// the service's model binding reads them, without regard to case.
Json lowerCaseKeys(const Json &object)
{
    Json lowered = Json::object();
    // Only the top level is lowered; nested values are copied as they are. If two keys differ only
    // in case, such as "StartTime" and "startTime", the one iterated later overwrites the other.
    for (auto it = object.begin(); it != object.end(); ++it)
        lowered[toStd(fromStd(it.key()).toLower())] = it.value();
    return lowered;
}

} // namespace

void WorkOrderTimeEndpoints::registerRoutes(Router &router)
{
    // Each handler captures this, so the endpoints object must outlive the router. Archive and
    // Unarchive are GET routes although they write to the database.
    RouteGroup::add(
        router, QStringLiteral("/api/WorkOrderTimes"), Permissions::navigationsWorkOrderTimes,
        {{QStringLiteral("POST"), QStringLiteral("/create"), [this](ApiRequest &r) { return create(r); }},
         {QStringLiteral("POST"), QStringLiteral("/bulk-create"), [this](ApiRequest &r) { return bulkCreate(r); }},
         {QStringLiteral("POST"), QStringLiteral("/pagination"), [this](ApiRequest &r) { return list(r, false); },
          true},
         {QStringLiteral("POST"), QStringLiteral("/archived-pagination"),
          [this](ApiRequest &r) { return list(r, true); }, true},
         {QStringLiteral("GET"), QStringLiteral("/Archive/{id}"),
          [this](ApiRequest &r) { return setArchived(r, true); }},
         {QStringLiteral("GET"), QStringLiteral("/Unarchive/{id}"),
          [this](ApiRequest &r) { return setArchived(r, false); }},
         {QStringLiteral("DELETE"), QStringLiteral("/{id}"), [this](ApiRequest &r) { return remove(r); }}});
}

Json WorkOrderTimeEndpoints::fetch(const QString &id) const
{
    // There is no filter on archived, so an archived row is found as well.
    auto row = m_sql.first(QStringLiteral("SELECT ") + timeSelect + QLatin1Char(' ') + timeFrom
                               + QStringLiteral(" WHERE wot.id = ?"),
                           {id});
    if (!row)
        throw ApiError::notFound(QStringLiteral("Work order time"));
    return timeJson(*row);
}

// Guards the writes by id: an UPDATE or DELETE that matches no row is not an SQL error, so without
// this check an unknown id would be reported as a success.
void WorkOrderTimeEndpoints::requireRecord(const QString &id) const
{
    if (!RecordLookup(m_sql).exists("work_order_times", id))
        throw ApiError::notFound(QStringLiteral("Work order time"));
}

QString WorkOrderTimeEndpoints::insert(const Json &item, const QVariant &batchNumber,
                                       const QVariant &batchId) const
{
    // Checked before lowerCaseKeys, which needs named keys that an array or plain value doesn't
    // have.
    if (!item.is_object())
        throw ApiError::badRequest(QStringLiteral("A work-order time must be an object."));
    const Json fields = lowerCaseKeys(item);
    const BodyReader body(fields);
    // From here on keys must be asked for in lower case, or they won't match the lowered copy. The
    // client sends the order's number, while the row stores its id.
    const QString workOrderId = RecordLookup(m_sql).workOrderIdByNumber(body.requiredText("workordernumber"));
    const WireTime start = body.requiredTime("starttime");
    const WireTime end = body.requiredTime("endtime");

    const QString id = Ids::create();
    // The values are bound by position, so the column list, the placeholders and the list below
    // must keep the same order and length. The start is stored twice, as text for replies and as
    // start_ms for sorting. Missing hours and totals become 0. The archived column isn't set here,
    // so a new row takes the column's default.
    m_sql.run(QStringLiteral("INSERT INTO work_order_times (id, operation_number, work_order_id, "
                             "user_id, user_number, classification_id, work_centre_id, start_time, "
                             "start_ms, end_time, hours, total, daily_total, batch_number, batch_id) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {id, body.text("operationnumber"), workOrderId, emptyAsNull(body.text("userid")),
               emptyAsNull(body.text("usernumber")), emptyAsNull(body.text("classificationid")),
               emptyAsNull(body.text("workcenterid")), start.text, start.epochMs, end.text,
               body.optionalNumber("hours").value_or(0.0), body.optionalNumber("total").value_or(0.0),
               body.optionalNumber("dailytotal").value_or(0.0), batchNumber, batchId});
    return id;
}

HttpReply WorkOrderTimeEndpoints::create(const ApiRequest &request) const
{
    // The null batch values mark a time that was created on its own.
    return HttpReply::json(fetch(insert(request.body, QVariant(), QVariant())));
}

HttpReply WorkOrderTimeEndpoints::bulkCreate(const ApiRequest &request) const
{
    const Json &items = BodyReader(request.body).array("items");
    // COUNT(DISTINCT) skips NULL, so times created singly don't count as batches.
    const qint64 batches =
        m_sql.scalar(QStringLiteral("SELECT COUNT(DISTINCT batch_id) FROM work_order_times")).toLongLong();
    // The number is padded to at least six digits: with 41 batches stored, the next is "B000042".
    const QString batchNumber = QStringLiteral("B%1").arg(batches + 1, 6, 10, QLatin1Char('0'));
    const QString batchId = Ids::create();

    // All or nothing: one bad item leaves no half batch behind.
    Transaction transaction(m_sql.database());
    Json created = Json::array();
    // Every item gets the same batch number and id. The fetch runs before the commit and can read
    // the new row because it uses the same m_sql as the insert.
    for (const Json &item : items)
        created.push_back(fetch(insert(item, batchNumber, batchId)));
    // Reached only when every item was stored and read back; an exception from insert or fetch
    // leaves the function before this line.
    transaction.commit();

    Json reply = Json::object();
    reply["batchId"] = toStd(batchId);
    reply["batchNumber"] = toStd(batchNumber);
    reply["items"] = created;
    return HttpReply::json(reply);
}

HttpReply WorkOrderTimeEndpoints::list(const ApiRequest &request, bool archived) const
{
    PagedQuery query(m_sql, timeSelect, timeFrom);
    // Maps the field names of the request to SQL expressions. The user name repeats the
    // concatenation because standard SQL doesn't allow a select alias in a WHERE clause.
    const PagedQuery::Columns columns = {
        {QStringLiteral("workOrderNumber"), QStringLiteral("wo.number")},
        {QStringLiteral("operationNumber"), QStringLiteral("wot.operation_number")},
        {QStringLiteral("userName"),
         QStringLiteral("(COALESCE(u.first_name, '') || ' ' || COALESCE(u.last_name, ''))")},
        {QStringLiteral("userNumber"), QStringLiteral("wot.user_number")},
        {QStringLiteral("classificationDescription"), QStringLiteral("c.description")},
        {QStringLiteral("workCenterName"), QStringLiteral("wc.name")}};
    // The start time is added to a copy, so it can be sorted on but isn't part of the text search.
    PagedQuery::Columns sortable = columns;
    sortable.append({QStringLiteral("startTime"), QStringLiteral("wot.start_ms")});
    // The id after start_ms settles ties, so rows with equal start times keep a fixed order from
    // page to page.
    query.where(QStringLiteral("wot.archived = ?"), {archived ? 1 : 0})
        .searchIn(columns)
        .sortBy(sortable, QStringLiteral("wot.start_ms DESC, wot.id"));
    return query.answer(request, timeJson);
}

HttpReply WorkOrderTimeEndpoints::setArchived(const ApiRequest &request, bool archived) const
{
    const QString id = request.param(QStringLiteral("id"));
    requireRecord(id);
    // Archiving a row that is already archived writes the same value again and succeeds.
    m_sql.run(QStringLiteral("UPDATE work_order_times SET archived = ? WHERE id = ?"), {archived ? 1 : 0, id});
    // The reply types differ: archiving answers with plain text, unarchiving with the full record
    // as JSON.
    if (archived)
        return HttpReply::text(QStringLiteral("Work order time archived."));
    return HttpReply::json(fetch(id));
}

HttpReply WorkOrderTimeEndpoints::remove(const ApiRequest &request) const
{
    const QString id = request.param(QStringLiteral("id"));
    requireRecord(id);
    // Removes the row itself, archived or not, so a second delete of the same id ends in the
    // not-found error from requireRecord.
    m_sql.run(QStringLiteral("DELETE FROM work_order_times WHERE id = ?"), {id});
    return HttpReply::text(QStringLiteral("Work order time deleted."));
}
