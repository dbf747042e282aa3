/*
 * Answers the paged work-order list with a single route. The handler describes the columns, the
 * table and the searchable fields to PagedQuery, which runs the request and calls the row
 * converter. No company condition is added here.
 */
#include "work_orders/work_order_endpoints.h"

#include "core/json_values.h"
#include "core/paged_query.h"

using namespace JsonValues;

void WorkOrderEndpoints::registerRoutes(Router &router)
{
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/WorkOrders/pagination"),
        [this](ApiRequest &request) {
            // The aliases must match the names the row converter below looks up.
            PagedQuery query(m_sql,
                             QStringLiteral("wo.id AS id, wo.number AS number, "
                                            "wo.number_digit AS number_digit, "
                                            "wo.description AS description, "
                                            "wo.company_id AS company_id"),
                             QStringLiteral("FROM work_orders wo"));
            // The same two fields serve for searching and sorting; a field needs an entry here to
            // be offered for either.
            const PagedQuery::Columns columns = {
                {QStringLiteral("number"), QStringLiteral("wo.number")},
                {QStringLiteral("description"), QStringLiteral("wo.description")}};
            // Work orders with equal numbers are told apart by id, which keeps their order steady
            // across pages.
            query.searchIn(columns).sortBy(columns, QStringLiteral("wo.number, wo.id"));
            return query.answer(request, [](const QSqlQuery &row) {
                Json order = Json::object();
                order["workOrderId"] = textOrNull(row.value("id"));
                order["number"] = text(row.value("number"));
                // Read as a 64-bit integer; a NULL would become 0, not a JSON null.
                order["numberDigit"] = row.value("number_digit").toLongLong();
                order["description"] = textOrNull(row.value("description"));
                // Converted with text here, whereas the users list converts its company id with
                // integerOrNull.
                order["companyId"] = text(row.value("company_id"));
                return order;
            });
        },
        RouteOptions::reading({}, true));
}
