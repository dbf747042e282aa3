#include "core/paged_query.h"

#include "core/api_error.h"

namespace {

QString likePattern(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}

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
            values->append(likePattern(request.search));
        }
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
    return QStringLiteral(" ORDER BY ") + column->second
           + (request.descending ? QStringLiteral(" DESC, ") : QStringLiteral(" ASC, ")) + m_defaultOrder;
}

Json PagedQuery::run(const PageRequest &request, const RowMapper &mapRow) const
{
    QVariantList values;
    const QString where = filter(request, &values);
    const qint64 total = m_sql.scalar(QStringLiteral("SELECT COUNT(*) ") + m_from + where, values).toLongLong();

    QVariantList pageValues = values;
    pageValues << request.pageSize << qint64(request.pageNumber - 1) * request.pageSize;
    QSqlQuery rows = m_sql.run(QStringLiteral("SELECT ") + m_select + QLatin1Char(' ') + m_from + where
                                   + order(request) + QStringLiteral(" LIMIT ? OFFSET ?"),
                               pageValues);
    Json items = Json::array();
    while (rows.next())
        items.push_back(mapRow(rows));
    return page(std::move(items), request.pageNumber, request.pageSize, total);
}

Json PagedQuery::page(Json items, int pageNumber, int pageSize, qint64 totalCount)
{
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
