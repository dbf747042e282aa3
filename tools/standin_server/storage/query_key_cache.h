#pragma once

#include <QCache>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

class Sql;

// The whole-number first column of every row of recent queries, kept while the database is
// unchanged since they ran, so a list paged through is walked once rather than once a page.
// Any write, through this connection or another, to any table, makes every kept answer
// stale. Bounded by the number of keys kept; the least recently used answer goes first.
class QueryKeyCache
{
public:
    using Keys = std::shared_ptr<const QList<qint64>>;

    static constexpr qsizetype maxKeys = 2'000'000;

    explicit QueryKeyCache(qsizetype keptKeys = maxKeys) : m_entries(keptKeys) {}

    Keys keys(const Sql &sql, const QString &statement, const QVariantList &values);

private:
    struct Entry
    {
        qint64 changes = -1;
        qint64 version = -1;
        Keys keys;
    };

    QCache<QString, Entry> m_entries;
};
