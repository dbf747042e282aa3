/*
 * Reads paging, search and sorting from a request body; numbers out of range are adjusted, while
 * an unknown sort direction is thrown as a bad request.
 */
#include "core/page_request.h"

#include "core/api_error.h"
#include "core/body_reader.h"

#include <algorithm>

PageRequest PageRequest::fromBody(const Json &body)
{
    const BodyReader reader(body);
    PageRequest request;
    // Clamped before the cast, so -5 becomes 1 and 5000000000 becomes INT_MAX instead of wrapping.
    if (reader.has("pageNumber"))
        request.pageNumber = int(std::clamp<qint64>(reader.integer("pageNumber"), 1, INT_MAX));
    if (reader.has("pageSize")) {
        const qint64 size = reader.integer("pageSize");
        // A size below 1 means the default, not the smallest page.
        request.pageSize = size < 1 ? defaultPageSize : int(std::min<qint64>(size, maxPageSize));
    }
    request.search = reader.text("search").trimmed();
    request.searchColumn = reader.text("searchColumn").trimmed();
    request.sortColumn = reader.text("sortColumnName").trimmed();
    const QString direction = reader.text("sortDirection").trimmed().toLower();
    if (direction == QLatin1String("desc") || direction == QLatin1String("descending"))
        request.descending = true;
    else if (!direction.isEmpty() && direction != QLatin1String("asc") && direction != QLatin1String("ascending"))
        throw ApiError::badRequest(QStringLiteral("\"sortDirection\" must be asc or desc."));
    return request;
}
