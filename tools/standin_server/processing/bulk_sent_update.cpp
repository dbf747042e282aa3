/*
 * Stamps a list of records as sent and converted in one transaction, with one send time shared by
 * the whole list. A bad id throws before the commit.
 */
#include "processing/bulk_sent_update.h"

#include "core/api_error.h"
#include "core/record_lookup.h"
#include "core/wire_time.h"
#include "storage/transaction.h"

void BulkSentUpdate::apply(const Sql &sql, const char *table, const QString &label, const Json &ids)
{
    const RecordLookup lookup(sql);
    const QString now = WireTime::utcText(QDateTime::currentDateTimeUtc());
    Transaction transaction(sql.database());
    for (const Json &id : ids) {
        if (!id.is_string())
            throw ApiError::badRequest(QStringLiteral("Every id must be a text."));
        const QString text = fromStd(id.get<std::string>());
        if (!lookup.exists(table, text))
            throw ApiError::notFound(label + QLatin1Char(' ') + text);
        // A table name cannot be a bound value, so it is placed in the text and must be a fixed
        // name from the code. An id given twice matches no row the second time.
        sql.run(QStringLiteral("UPDATE %1 SET sent = 1, converted = 1, send_time = ? "
                               "WHERE id = ? AND converted = 0")
                    .arg(QLatin1String(table)),
                {now, text});
    }
    transaction.commit();
}
