/*
 * Reads optional ISO 8601 texts as date-times and formats them for display, with a dash where
 * there is no time.
 */
#include "core/utils/processing_time_text.h"

#include "core/utils/date_time_helper.h"

#include <stdexcept>

std::optional<QDateTime> ProcessingTimeText::local(const std::optional<QString> &iso)
{
    if (!iso || QStringView(*iso).trimmed().isEmpty())
        return std::nullopt;
    try {
        return DateTimeHelper::utcStringToDateTime(*iso);
    } catch (const std::invalid_argument &) {
        // Malformed text counts as absent, so display shows the dash instead of passing the
        // exception on.
        return std::nullopt;
    }
}

QString ProcessingTimeText::display(const std::optional<QString> &iso)
{
    const std::optional<QDateTime> time = local(iso);
    return time ? DateTimeHelper::formattedDate(time) : QStringLiteral("-");
}
