#pragma once

#include "core/api_request.h"
#include "core/http_reply.h"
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
// The list's row keys, in order, are walked once and kept until the database changes, so a
// page costs the same whatever its number and however long the list: its rows are then read
// by key, with no scan over the rows before it and no count. A page's answer is bounded in
// bytes, and counts against the buffers' room before it is made.
class PagedQuery
{
public:
    using Columns = QList<QPair<QString, QString>>; // wire name, SQL expression
    using RowMapper = std::function<Json(const QSqlQuery &)>;

    PagedQuery(const Sql &sql, QString select, QString from);

    PagedQuery &where(const QString &condition, const QVariantList &values = {});
    PagedQuery &searchIn(Columns columns);
    PagedQuery &sortBy(Columns columns, QString defaultOrder);

    // Past this many bytes of records a page is refused however much room the buffers have. A
    // page of 1,000 ordinary records fits; making one that does not costs the serving thread
    // a few tens of milliseconds.
    static constexpr qsizetype maxPageBytes = 2 * 1024 * 1024;

    // The page the request's body asks for, as a JSON answer.
    HttpReply answer(const ApiRequest &request, const RowMapper &mapRow) const;

    static Json page(Json items, int pageNumber, int pageSize, qint64 totalCount);

private:
    QString filter(const PageRequest &request, QVariantList *values) const;
    QString order(const PageRequest &request) const;
    // The rowid of the table the list is of, as the query names it.
    QString keyColumn() const;

    const Sql &m_sql;
    QString m_select;
    QString m_from;
    QStringList m_conditions;
    QVariantList m_values;
    Columns m_searchColumns;
    Columns m_sortColumns;
    QString m_defaultOrder;
};
