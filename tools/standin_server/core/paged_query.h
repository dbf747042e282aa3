#pragma once

#include "core/json.h"
#include "core/page_request.h"
#include "storage/sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <functional>

// One list query answered as a page: counts, cuts and maps the rows. Search and sort take
// their columns only from the fixed lists given here, never from the request.
class PagedQuery
{
public:
    using Columns = QList<QPair<QString, QString>>; // wire name, SQL expression
    using RowMapper = std::function<Json(const QSqlQuery &)>;

    PagedQuery(const Sql &sql, QString select, QString from);

    PagedQuery &where(const QString &condition, const QVariantList &values = {});
    PagedQuery &searchIn(Columns columns);
    PagedQuery &sortBy(Columns columns, QString defaultOrder);

    Json run(const PageRequest &request, const RowMapper &mapRow) const;

    static Json page(Json items, int pageNumber, int pageSize, qint64 totalCount);

private:
    QString filter(const PageRequest &request, QVariantList *values) const;
    QString order(const PageRequest &request) const;

    const Sql &m_sql;
    QString m_select;
    QString m_from;
    QStringList m_conditions;
    QVariantList m_values;
    Columns m_searchColumns;
    Columns m_sortColumns;
    QString m_defaultOrder;
};
