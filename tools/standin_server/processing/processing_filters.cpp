/*
 * Narrows a list query by the optional fields of a search request; a field left out adds no
 * condition, and those present are added one by one.
 */
#include "processing/processing_filters.h"

#include "core/api_error.h"
#include "core/body_reader.h"
#include "core/wire_time.h"

namespace {

// Compares instants in milliseconds, so bounds written in different zones still compare correctly.
void addBound(PagedQuery &query, const BodyReader &body, const char *key, const QString &condition)
{
    if (const std::optional<WireTime> time = body.optionalTime(key))
        query.where(condition, {time->epochMs});
}

void addCode(PagedQuery &query, const BodyReader &body, const char *key, const QString &column)
{
    // A blank or whitespace-only code counts as no filter.
    const QString code = body.text(key).trimmed();
    if (!code.isEmpty())
        query.where(column + QStringLiteral(" = ? COLLATE NOCASE"), {code});
}

} // namespace

void ProcessingFilters::apply(PagedQuery &query, const Json &body, const Keys &keys)
{
    const BodyReader reader(body);
    // Both ends are inclusive: a record exactly at either bound is listed.
    addBound(query, reader, keys.from, keys.timeColumn + QStringLiteral(" >= ?"));
    addBound(query, reader, keys.to, keys.timeColumn + QStringLiteral(" <= ?"));
    addCode(query, reader, "workCentreCode", QStringLiteral("wc.code"));
    addCode(query, reader, "workOrderNumber", QStringLiteral("wo.number"));
    addCode(query, reader, "tradesPersonNumber", QStringLiteral("tp.number"));
}
