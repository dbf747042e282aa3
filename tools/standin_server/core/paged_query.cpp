/*
 * Answers a list request in two steps: one query fetches the ordered row keys of the whole
 * filtered list, and a second reads only the rows whose keys fall on the wanted page. The builder
 * calls collect conditions and column lists beforehand, and answer() turns them into SQL through
 * filter(), order() and keyColumn(). Bound values travel beside the SQL text and must stay in the
 * order of its placeholders. The rows are mapped to JSON text, put back in key order and joined
 * with the counts from page().
 */
#include "core/paged_query.h"

#include "core/api_error.h"

#include <string>
#include <vector>

namespace {

// Makes the text match literally anywhere in a column: "5%_a" becomes "%5\%\_a%". It relies on the
// ESCAPE clause that filter() writes beside each LIKE.
QString likePattern(QString text)
{
    // Backslashes go first; later, this step would double the ones added for % and _.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}

ApiError busy()
{
    return ApiError(503, QStringLiteral("The service is busy; try again shortly."), QStringLiteral("Busy"));
}

// The result points into the given list, so it is valid only while that list lives unchanged. It
// is null for an unknown name.
const QPair<QString, QString> *findColumn(const PagedQuery::Columns &columns, const QString &name)
{
    for (const auto &column : columns) {
        if (column.first.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

} // namespace

PagedQuery::PagedQuery(const Sql &sql, QString select, QString from)
    : m_sql(sql), m_select(std::move(select)), m_from(std::move(from))
{
}

PagedQuery &PagedQuery::where(const QString &condition, const QVariantList &values)
{
    m_conditions.append(condition);
    m_values.append(values);
    return *this;
}

PagedQuery &PagedQuery::searchIn(Columns columns)
{
    m_searchColumns = std::move(columns);
    return *this;
}

PagedQuery &PagedQuery::sortBy(Columns columns, QString defaultOrder)
{
    m_sortColumns = std::move(columns);
    m_defaultOrder = std::move(defaultOrder);
    return *this;
}

QString PagedQuery::filter(const PageRequest &request, QVariantList *values) const
{
    QStringList conditions = m_conditions;
    *values = m_values;
    Columns searched = m_searchColumns;
    if (!request.searchColumn.isEmpty()) {
        // The column name is checked even when the search text is empty, so an unknown name is
        // refused either way.
        const auto *column = findColumn(m_searchColumns, request.searchColumn);
        if (!column)
            throw ApiError::badRequest(QStringLiteral("Cannot search by ") + request.searchColumn
                                       + QLatin1Char('.'));
        searched = {*column};
    }
    if (!request.search.isEmpty() && !searched.isEmpty()) {
        QStringList alternatives;
        for (const auto &column : searched) {
            alternatives.append(column.second + QStringLiteral(" LIKE ? ESCAPE '\\'"));
            // One value is added per placeholder, after those from where(), because these
            // alternatives also come last in the SQL.
            values->append(likePattern(request.search));
        }
        // The brackets keep the ORs together; without them AND would bind tighter and let rows
        // past the other conditions.
        conditions.append(QLatin1Char('(') + alternatives.join(QLatin1String(" OR ")) + QLatin1Char(')'));
    }
    if (conditions.isEmpty())
        return {};
    return QStringLiteral(" WHERE ") + conditions.join(QLatin1String(" AND "));
}

QString PagedQuery::order(const PageRequest &request) const
{
    if (request.sortColumn.isEmpty())
        return QStringLiteral(" ORDER BY ") + m_defaultOrder;
    const auto *column = findColumn(m_sortColumns, request.sortColumn);
    if (!column)
        throw ApiError::badRequest(QStringLiteral("Cannot sort by ") + request.sortColumn + QLatin1Char('.'));
    // The default order follows the chosen column to settle ties between equal values.
    return QStringLiteral(" ORDER BY ") + column->second
           + (request.descending ? QStringLiteral(" DESC, ") : QStringLiteral(" ASC, ")) + m_defaultOrder;
}

QString PagedQuery::keyColumn() const
{
    // "FROM table alias ..." or "FROM table ...".
    const QStringList words = m_from.simplified().split(QLatin1Char(' '));
    // With "FROM orders o JOIN ..." the third word is the alias, giving "o.rowid"; "FROM orders"
    // has only two words and gives "orders.rowid".
    const bool aliased = words.size() > 2 && words.at(2).compare(QLatin1String("JOIN"), Qt::CaseInsensitive) != 0
                         && words.at(2).compare(QLatin1String("LEFT"), Qt::CaseInsensitive) != 0
                         && words.at(2).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) != 0;
    return (aliased ? words.at(2) : words.value(1)) + QStringLiteral(".rowid");
}

HttpReply PagedQuery::answer(const ApiRequest &apiRequest, const RowMapper &mapRow) const
{
    const PageRequest request = PageRequest::fromBody(apiRequest.body);
    QVariantList values;
    const QString where = filter(request, &values);
    const QString key = keyColumn();
    const QueryKeyCache::Keys keys = m_sql.keys(
        QStringLiteral("SELECT ") + key + QLatin1Char(' ') + m_from + where + order(request), values);
    const qint64 total = keys->size();
    // Widened before multiplying so a high page number cannot overflow an int. Page 3 of 10 starts
    // at index 20.
    const qint64 first = qint64(request.pageNumber - 1) * request.pageSize;

    std::string body = "{\"items\":[";
    if (first < total) {
        // The last page may be short: with 25 keys and first at 20, count is min(10, 5) = 5.
        const qsizetype count = qsizetype(qMin<qint64>(request.pageSize, total - first));
        QString list;
        // SQL promises no row order for IN, so each key remembers its place on the page.
        QHash<qint64, qsizetype> position;
        for (qsizetype i = 0; i < count; ++i) {
            const qint64 rowKey = keys->at(qsizetype(first) + i);
            position.insert(rowKey, i);
            if (i > 0)
                list += QLatin1Char(',');
            list += QString::number(rowKey);
        }
        // Whole numbers taken from the table itself, so written into the statement.
        QSqlQuery rows = m_sql.run(QStringLiteral("SELECT ") + m_select + QStringLiteral(", ") + key
                                   + QStringLiteral(" AS paged_row_key ") + m_from + QStringLiteral(" WHERE ")
                                   + key + QStringLiteral(" IN (") + list + QLatin1Char(')'));
        std::vector<std::string> items{static_cast<size_t>(count)};
        qint64 bytes = 0;
        while (rows.next()) {
            const auto at = position.constFind(rows.value(QStringLiteral("paged_row_key")).toLongLong());
            if (at == position.cend())
                continue;
            std::string &item = items[size_t(*at)];
            item = mapRow(rows).dump();
            // The extra byte is for the comma between items.
            bytes += qint64(item.size()) + 1;
            if (bytes > maxPageBytes)
                throw ApiError(413, QStringLiteral("The page is too large to send; ask for fewer records a page."),
                               QStringLiteral("Too large"));
            if (apiRequest.answerRoom && !apiRequest.answerRoom->grow(qint64(item.size()) + 1))
                throw busy();
        }
        // The room must be settled before the items are copied into the body.
        if (apiRequest.answerRoom && !apiRequest.answerRoom->settle())
            throw busy();
        body.reserve(size_t(bytes) + 160);
        bool firstItem = true;
        for (const std::string &item : items) {
            // A slot stays empty when the second query returned no row for its key, and is left
            // out together with its comma.
            if (item.empty())
                continue;
            if (!firstItem)
                body += ',';
            firstItem = false;
            body += item;
        }
    }
    Json counts = page(Json::array(), request.pageNumber, request.pageSize, total);
    counts.erase("items");
    // The counts follow the items in the order page() gives them.
    body += "],";
    // Dropping the opening brace lets the counts continue the object already begun in body, and
    // their closing brace ends it.
    body += counts.dump().substr(1);
    HttpReply reply{200, QByteArrayLiteral("application/json; charset=utf-8"), QByteArray::fromStdString(body)};
    reply.room = apiRequest.answerRoom;
    return reply;
}

Json PagedQuery::page(Json items, int pageNumber, int pageSize, qint64 totalCount)
{
    // Rounds up, so pageSize must be above zero: 25 rows by 10 give 34 / 10 = 3 pages, and no rows
    // give 0.
    const qint64 totalPages = (totalCount + pageSize - 1) / pageSize;
    Json page = Json::object();
    page["items"] = std::move(items);
    page["pageNumber"] = pageNumber;
    page["totalPages"] = totalPages;
    page["totalCount"] = totalCount;
    page["hasPreviousPage"] = pageNumber > 1;
    page["hasNextPage"] = pageNumber < totalPages;
    return page;
}
