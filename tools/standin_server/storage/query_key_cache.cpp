#include "storage/query_key_cache.h"

#include "storage/sql.h"

namespace {

QString cacheKey(const QString &statement, const QVariantList &values)
{
    QString key = statement;
    for (const QVariant &value : values) {
        key += QChar(0x1f);
        key += QString::number(value.typeId());
        key += QChar(0x1e);
        key += value.toString();
    }
    return key;
}

} // namespace

QueryKeyCache::Keys QueryKeyCache::keys(const Sql &sql, const QString &statement, const QVariantList &values)
{
    // The rows this connection has written since it opened, in whatever table, and a number
    // that changes with every commit of another connection. Inside a read transaction both
    // hold for the snapshot it reads.
    std::optional<QSqlQuery> stamp = sql.first(
        QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version"));
    const qint64 changes = stamp ? stamp->value(0).toLongLong() : -1;
    const qint64 version = stamp ? stamp->value(1).toLongLong() : -1;
    stamp.reset();
    const QString key = cacheKey(statement, values);
    if (const Entry *kept = m_entries.object(key); kept && kept->changes == changes && kept->version == version)
        return kept->keys;

    auto keys = std::make_shared<QList<qint64>>();
    QSqlQuery rows = sql.run(statement, values);
    while (rows.next())
        keys->append(rows.value(0).toLongLong());
    const qsizetype cost = keys->size() + 1;
    auto *entry = new Entry{changes, version, keys};
    // An answer above the whole bound is used once and not kept.
    if (cost <= m_entries.maxCost())
        m_entries.insert(key, entry, cost);
    else
        delete entry;
    return keys;
}
