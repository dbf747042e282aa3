/*
 * Takes the first of the two spellings that holds a value: a null "sendTime" falls through to
 * "SendTime", an unreadable one does not.
 */
#include "core/utils/send_time_field.h"

#include "core/utils/date_time_helper.h"

namespace SendTimeField {

std::optional<QString> read(const Json &record)
{
    for (const char *key : {"sendTime", "SendTime"}) {
        const auto it = record.find(key);
        if (it != record.end() && !it->is_null())
            return DateTimeHelper::parseOptionalIsoString(*it);
    }
    return std::nullopt;
}

} // namespace SendTimeField
