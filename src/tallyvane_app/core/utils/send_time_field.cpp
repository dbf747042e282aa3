#include "core/utils/send_time_field.h"

#include "core/utils/date_time_helper.h"

void SendTimeField::set(bool capitalised, const JsonX::FieldValue &value)
{
    std::optional<std::optional<QString>> &read = m_read[capitalised ? 1 : 0];
    read.reset();
    if (!value.isNull())
        read = DateTimeHelper::parseOptionalIsoString(value.toJson());
}

std::optional<QString> SendTimeField::value() const
{
    for (const std::optional<std::optional<QString>> &read : m_read) {
        if (read)
            return *read;
    }
    return std::nullopt;
}
