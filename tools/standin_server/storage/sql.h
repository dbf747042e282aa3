#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "storage/query_key_cache.h"
#include "storage/sql_failure.h"

#include <memory>
#include <optional>

// Runs statements with bound values only; a failed statement throws SqlFailure.
class Sql
{
public:
    explicit Sql(QSqlDatabase db) : m_db(std::move(db)), m_keyCache(std::make_shared<QueryKeyCache>()) {}

    QSqlQuery run(const QString &statement, const QVariantList &values = {}) const;
    // The first row of a query, or nothing when it has none.
    std::optional<QSqlQuery> first(const QString &statement, const QVariantList &values = {}) const;
    QVariant scalar(const QString &statement, const QVariantList &values = {}) const;
    // Rows changed by a write statement.
    int write(const QString &statement, const QVariantList &values = {}) const;

    // The whole-number first column of every row of a query, the same list object again while
    // nothing was written since. Not for use inside a transaction that may roll back.
    QueryKeyCache::Keys keys(const QString &statement, const QVariantList &values = {}) const
    {
        return m_keyCache->keys(*this, statement, values);
    }

    QSqlDatabase database() const { return m_db; }

private:
    QSqlDatabase m_db;
    std::shared_ptr<QueryKeyCache> m_keyCache;
};
