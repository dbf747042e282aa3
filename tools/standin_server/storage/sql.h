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
// Statements run through the one connection that writes, except on a thread where a
// ThreadConnection of this object is in place: there they run through that thread's own.
class Sql
{
public:
    explicit Sql(QSqlDatabase db) : m_db(std::move(db)), m_keyCache(std::make_shared<QueryKeyCache>()) {}

    // While it lives, statements of owner on the calling thread run through db, with keys kept
    // in cache. One at a time per thread.
    class ThreadConnection
    {
    public:
        ThreadConnection(const Sql &owner, QSqlDatabase db, QueryKeyCache &cache);
        ~ThreadConnection();
        ThreadConnection(const ThreadConnection &) = delete;
        ThreadConnection &operator=(const ThreadConnection &) = delete;

    private:
        friend class Sql;
        const Sql &m_owner;
        QSqlDatabase m_db;
        QueryKeyCache &m_cache;
    };

    QSqlQuery run(const QString &statement, const QVariantList &values = {}) const;
    // The first row of a query, or nothing when it has none.
    std::optional<QSqlQuery> first(const QString &statement, const QVariantList &values = {}) const;
    QVariant scalar(const QString &statement, const QVariantList &values = {}) const;
    // Rows changed by a write statement.
    int write(const QString &statement, const QVariantList &values = {}) const;

    // The whole-number first column of every row of a query, the same list object again while
    // nothing was written since. Not for use inside a transaction that may roll back.
    QueryKeyCache::Keys keys(const QString &statement, const QVariantList &values = {}) const;

    // The connection statements on the calling thread run through.
    QSqlDatabase database() const;

private:
    const ThreadConnection *threadConnection() const;

    QSqlDatabase m_db;
    std::shared_ptr<QueryKeyCache> m_keyCache;
};
