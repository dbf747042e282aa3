/*
 * Prepares and runs SQL with bound values, choosing the connection for each statement by the
 * calling thread. The helpers that return a row, a value or a change count all go through run, so
 * a refused statement reaches their callers as SqlFailure. A thread-local pointer, set and cleared
 * by ThreadConnection, sends its owner's statements to that thread's connection and key cache.
 */
#include "storage/sql.h"

#include <QSqlError>

namespace {

thread_local const Sql::ThreadConnection *t_connection = nullptr;

} // namespace

Sql::ThreadConnection::ThreadConnection(const Sql &owner, QSqlDatabase db, QueryKeyCache &cache)
    : m_owner(owner), m_db(std::move(db)), m_cache(cache)
{
    t_connection = this;
}

Sql::ThreadConnection::~ThreadConnection()
{
    // The pointer goes back to null, not to an earlier connection, so two of these must not
    // overlap on one thread.
    t_connection = nullptr;
}

const Sql::ThreadConnection *Sql::threadConnection() const
{
    const ThreadConnection *connection = t_connection;
    // Owners are compared by address, so another Sql object used on this thread still runs through
    // its own m_db.
    return connection && &connection->m_owner == this ? connection : nullptr;
}

QSqlDatabase Sql::database() const
{
    const ThreadConnection *connection = threadConnection();
    return connection ? connection->m_db : m_db;
}

QSqlQuery Sql::run(const QString &statement, const QVariantList &values) const
{
    QSqlQuery query(database());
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
    // The query already stands on the first row, so callers read values without calling next()
    // first.
    return query;
}

QVariant Sql::scalar(const QString &statement, const QVariantList &values) const
{
    auto row = first(statement, values);
    // A missing row and a stored NULL both come back as a null QVariant, so callers cannot tell
    // them apart.
    return row ? row->value(0) : QVariant();
}

int Sql::write(const QString &statement, const QVariantList &values) const
{
    return run(statement, values).numRowsAffected();
}

QueryKeyCache::Keys Sql::keys(const QString &statement, const QVariantList &values) const
{
    const ThreadConnection *connection = threadConnection();
    return (connection ? connection->m_cache : *m_keyCache).keys(*this, statement, values);
}
