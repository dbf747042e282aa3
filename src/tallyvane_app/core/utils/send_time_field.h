#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// A record's send time: "sendTime", else the capitalised "SendTime" some replies
// carry, the first of them present and not null, read as
// DateTimeHelper::parseOptionalIsoString reads it.
class SendTimeField
{
public:
    // A value of "sendTime" (capitalised false) or of "SendTime"; the last of each counts.
    void set(bool capitalised, const JsonX::FieldValue &value);
    std::optional<QString> value() const;

private:
    // Each key's, when present and not null.
    std::optional<std::optional<QString>> m_read[2];
};
