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
    // Counts every row this connection has written since it opened, in whatever table.
    const qint64 changes = sql.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    const QString key = cacheKey(statement, values);
    if (const Entry *kept = m_entries.object(key); kept && kept->changes == changes)
        return kept->keys;

    auto keys = std::make_shared<QList<qint64>>();
    QSqlQuery rows = sql.run(statement, values);
    while (rows.next())
        keys->append(rows.value(0).toLongLong());
    const qsizetype cost = keys->size() + 1;
    auto *entry = new Entry{changes, keys};
    // An answer above the whole bound is used once and not kept.
    if (cost <= maxKeys)
        m_entries.insert(key, entry, cost);
    else
        delete entry;
    return keys;
}
