/*
 * Each check is one scalar query whose null result means no row, and the throwing methods turn
 * that into a bad request.
 */
#include "core/record_lookup.h"

#include "core/api_error.h"

QString RecordLookup::workOrderIdByNumber(const QString &number) const
{
    const QVariant id = m_sql.scalar(QStringLiteral("SELECT id FROM work_orders WHERE number = ?"),
                                     {number.trimmed()});
    if (id.isNull())
        throw ApiError::badRequest(QStringLiteral("There is no work order ") + number + QLatin1Char('.'));
    return id.toString();
}

void RecordLookup::requireId(const char *table, const QString &id, const QString &label) const
{
    if (!exists(table, id))
        throw ApiError::badRequest(QStringLiteral("There is no ") + label + QStringLiteral(" with id ") + id
                                   + QLatin1Char('.'));
}

bool RecordLookup::exists(const char *table, const QVariant &id) const
{
    // Selecting 1 keeps a found row from looking null. The table name is put into the text because
    // placeholders bind values only.
    return !m_sql.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(QLatin1String(table)), {id}).isNull();
}
