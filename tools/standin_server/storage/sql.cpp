#include "storage/sql.h"

#include <QSqlError>

QSqlQuery Sql::run(const QString &statement, const QVariantList &values) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw SqlFailure(query.lastError().text());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw SqlFailure(query.lastError().text());
    return query;
}

std::optional<QSqlQuery> Sql::first(const QString &statement, const QVariantList &values) const
{
    QSqlQuery query = run(statement, values);
    if (!query.next())
        return std::nullopt;
    return query;
}

QVariant Sql::scalar(const QString &statement, const QVariantList &values) const
{
    auto row = first(statement, values);
    return row ? row->value(0) : QVariant();
}

int Sql::write(const QString &statement, const QVariantList &values) const
{
    return run(statement, values).numRowsAffected();
}
