/*
 * Answers the HTTP requests for products: a searchable paged list, creation, deletion, stock
 * changes in both directions, and a paged list of the products used on a work order.
 * registerRoutes ties the paths to the private handlers, which read and write through the shared
 * Sql reference and turn rows into JSON with the mappers below. The paged lists hand a select
 * list, a FROM clause and a mapper to PagedQuery, while the other handlers run their own
 * statements. Bad input and missing records leave a handler as an ApiError, thrown before anything
 * is written.
 */
#include "products/product_endpoints.h"

#include "auth/permission_catalogue.h"
#include "core/api_error.h"
#include "core/body_reader.h"
#include "core/ids.h"
#include "core/json_values.h"
#include "core/paged_query.h"
#include "core/record_lookup.h"

#include <cmath>

using namespace JsonValues;

namespace {

// The mapper reads columns by these AS names, so an alias changed here has to change in
// productJson too. Both fetch and list use this text and expect the products table under the alias
// p.
const QString productSelect = QStringLiteral(
    "p.id AS id, p.name AS name, p.description AS description, p.image AS image, "
    "p.active AS active, p.tags AS tags, p.slug AS slug, p.company_id AS company_id, "
    "p.stock AS stock");

Json productJson(const QSqlQuery &row)
{
    Json product = Json::object();
    product["productId"] = text(row.value("id"));
    product["name"] = text(row.value("name"));
    product["description"] = text(row.value("description"));
    product["image"] = text(row.value("image"));
    product["active"] = boolean(row.value("active"));
    product["tags"] = text(row.value("tags"));
    product["slug"] = text(row.value("slug"));
    product["companyId"] = row.value("company_id").toLongLong();
    product["stock"] = real(row.value("stock"));
    return product;
}

// The textOrNull and integerOrNull fields may have no value: the product name comes from a LEFT
// JOIN and is null once the product is gone, and the returned quantity can be unset. The issued
// and used quantities go through toLongLong, which turns a null into 0.
Json usageJson(const QSqlQuery &row)
{
    Json usage = Json::object();
    usage["usageId"] = text(row.value("id"));
    usage["workOrderId"] = text(row.value("work_order_id"));
    usage["userNumber"] = textOrNull(row.value("user_number"));
    usage["userId"] = textOrNull(row.value("user_id"));
    usage["productId"] = text(row.value("product_id"));
    usage["product"] = textOrNull(row.value("product"));
    usage["quantityIssued"] = row.value("quantity_issued").toLongLong();
    usage["quantityReturned"] = integerOrNull(row.value("quantity_returned"));
    usage["quantityUsed"] = row.value("quantity_used").toLongLong();
    usage["usageDate"] = text(row.value("usage_date"));
    usage["notes"] = textOrNull(row.value("notes"));
    return usage;
}

// A whole stock goes out as a whole number, as the stock replies are read.
Json stockValue(double stock)
{
    // Below 9.0e15, just under 2^53, a double holds whole numbers exactly and the cast to qint64
    // cannot overflow. So 12.0 goes out as 12, while 12.5 and very large values stay doubles.
    if (std::floor(stock) == stock && std::abs(stock) < 9.0e15)
        return qint64(stock);
    return stock;
}

// Shared options for the routes that change products: they carry the products claim, and readsBody
// is set for those whose handler parses a body. The delete route takes its id from the path and
// leaves it false.
RouteOptions products(bool readsBody = false)
{
    RouteOptions options;
    options.claim = Permissions::navigationsProducts;
    options.readsBody = readsBody;
    return options;
}

} // namespace

void ProductEndpoints::registerRoutes(Router &router)
{
    // The handlers capture this, so the ProductEndpoints object, and the Sql it refers to, must
    // live as long as the router can call them.
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/Products/pagination"),
        [this](ApiRequest &r) { return list(r); }, RouteOptions::reading(Permissions::navigationsProducts, true));
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/Products"), [this](ApiRequest &r) { return create(r); },
        products(true));
    router.add(
        QStringLiteral("DELETE"), QStringLiteral("/api/Products/{id}"),
        [this](ApiRequest &r) { return remove(r); }, products());
    // Both stock routes share one handler; the sign decides whether the quantity in the body is
    // added or taken away.
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/Products/add-stock"),
        [this](ApiRequest &r) { return changeStock(r, +1); }, products(true));
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/Products/remove-stock"),
        [this](ApiRequest &r) { return changeStock(r, -1); }, products(true));
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/WorkOrderProductUsages/pagination/{workOrderId}"),
        [this](ApiRequest &r) { return usage(r); }, RouteOptions::reading(Permissions::navigationsProducts, true));
}

Json ProductEndpoints::fetch(const QString &id) const
{
    // The id is bound as a parameter, and a lookup without a row ends in a not-found error, so
    // callers may use the result without checking it.
    auto row = m_sql.first(
        QStringLiteral("SELECT ") + productSelect + QStringLiteral(" FROM products p WHERE p.id = ?"), {id});
    if (!row)
        throw ApiError::notFound(QStringLiteral("Product"));
    return productJson(*row);
}

HttpReply ProductEndpoints::list(const ApiRequest &request) const
{
    PagedQuery query(m_sql, productSelect, QStringLiteral("FROM products p"));
    const PagedQuery::Columns columns = {{QStringLiteral("name"), QStringLiteral("p.name")},
                                         {QStringLiteral("description"), QStringLiteral("p.description")},
                                         {QStringLiteral("tags"), QStringLiteral("p.tags")},
                                         {QStringLiteral("slug"), QStringLiteral("p.slug")}};
    // Stock can be sorted by but is not searched, so it joins a copy of the columns and leaves the
    // search set as it was.
    PagedQuery::Columns sortable = columns;
    sortable.append({QStringLiteral("stock"), QStringLiteral("p.stock")});
    // The id ends the default order so that products with equal names keep a fixed order from one
    // page to the next.
    query.searchIn(columns).sortBy(sortable, QStringLiteral("p.name, p.id"));
    return query.answer(request, productJson);
}

HttpReply ProductEndpoints::create(const ApiRequest &request) const
{
    const BodyReader body(request.body);
    // A body without a stock starts the product at 0; a negative one is refused before the insert.
    const double stock = body.optionalNumber("stock").value_or(0.0);
    if (stock < 0)
        throw ApiError::badRequest(QStringLiteral("\"stock\" cannot be negative."));
    const QString id = Ids::create();
    // The required name is read while the arguments are built, so a body without it fails before
    // the statement runs. The company comes from the caller, not the body. Columns not named here,
    // such as image and active, get the table's defaults, and the reply reads the row back to show
    // them.
    m_sql.run(QStringLiteral("INSERT INTO products (id, name, description, tags, slug, company_id, "
                             "stock) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {id, body.requiredText("name"), body.text("description"), body.text("tags"), body.text("slug"),
               request.caller().companyId, stock});
    return HttpReply::json(fetch(id));
}

HttpReply ProductEndpoints::remove(const ApiRequest &request) const
{
    const QString id = request.param(QStringLiteral("id"));
    // Called for its not-found error alone; the DELETE itself would succeed quietly on an unknown
    // id.
    fetch(id);
    // Usage records keep the product's id; their product name then reads as absent.
    m_sql.run(QStringLiteral("DELETE FROM products WHERE id = ?"), {id});
    return HttpReply::text(QStringLiteral("Product deleted."));
}

HttpReply ProductEndpoints::changeStock(const ApiRequest &request, int sign) const
{
    const BodyReader body(request.body);
    const QString id = body.requiredText("id");
    const double quantity = body.number("quantity");
    // The direction comes from the sign, so a negative quantity is refused; otherwise remove-stock
    // could be used to add.
    if (quantity <= 0)
        throw ApiError::badRequest(QStringLiteral("\"quantity\" must be more than 0."));
    const QVariant current = m_sql.scalar(QStringLiteral("SELECT stock FROM products WHERE id = ?"), {id});
    if (current.isNull())
        throw ApiError::notFound(QStringLiteral("Product"));
    // With 5 in stock, removing 2 gives 5 + (-1 * 2) = 3, and adding 2 gives 7.
    const double stock = current.toDouble() + sign * quantity;
    // Past the largest double the sum is infinite, which SQLite stores as NULL.
    if (!std::isfinite(stock))
        throw ApiError::badRequest(QStringLiteral("The stock would be out of range."));
    // Removing 7 from 5 gives -2, which is refused with "Only 5 in stock."; the stored value stays
    // untouched.
    if (stock < 0)
        throw ApiError::badRequest(QStringLiteral("Only %1 in stock.").arg(current.toDouble()));
    m_sql.run(QStringLiteral("UPDATE products SET stock = ? WHERE id = ?"), {stock, id});

    Json reply = Json::object();
    reply["id"] = toStd(id);
    reply["stock"] = stockValue(stock);
    return HttpReply::json(reply);
}

HttpReply ProductEndpoints::usage(const ApiRequest &request) const
{
    const QString workOrderId = request.param(QStringLiteral("workOrderId"));
    // Without this check an unknown work order would look the same as one that has no usage.
    if (!RecordLookup(m_sql).exists("work_orders", workOrderId))
        throw ApiError::notFound(QStringLiteral("Work order"));
    // The LEFT JOIN keeps usage rows whose product has been deleted; an inner join would drop them
    // from the work order's history.
    PagedQuery query(m_sql,
                     QStringLiteral("pu.id AS id, pu.work_order_id AS work_order_id, "
                                    "pu.user_number AS user_number, pu.user_id AS user_id, "
                                    "pu.product_id AS product_id, p.name AS product, "
                                    "pu.quantity_issued AS quantity_issued, "
                                    "pu.quantity_returned AS quantity_returned, "
                                    "pu.quantity_used AS quantity_used, pu.usage_date AS usage_date, "
                                    "pu.notes AS notes"),
                     QStringLiteral("FROM product_usages pu LEFT JOIN products p ON p.id = pu.product_id"));
    const PagedQuery::Columns columns = {{QStringLiteral("product"), QStringLiteral("p.name")},
                                         {QStringLiteral("userNumber"), QStringLiteral("pu.user_number")},
                                         {QStringLiteral("notes"), QStringLiteral("pu.notes")}};
    PagedQuery::Columns sortable = columns;
    // The date sorts by usage_ms rather than by the usage_date text that the reply shows.
    sortable.append({QStringLiteral("usageDate"), QStringLiteral("pu.usage_ms")});
    // The work order condition limits the list, and the default order puts the highest usage_ms
    // first, with the id settling ties.
    query.where(QStringLiteral("pu.work_order_id = ?"), {workOrderId})
        .searchIn(columns)
        .sortBy(sortable, QStringLiteral("pu.usage_ms DESC, pu.id"));
    return query.answer(request, usageJson);
}
