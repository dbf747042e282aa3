#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// A record's send time: "sendTime", else the capitalised "SendTime" some replies
// carry, the first of them present and not null, read as
// DateTimeHelper::parseOptionalIsoString reads it.
namespace SendTimeField {

std::optional<QString> read(const Json &record);

} // namespace SendTimeField
