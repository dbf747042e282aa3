#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The ISO 8601 text of a date-time as the value carries it, and back. Unlike the
// DateTimeHelper conversions nothing is converted to local time: a text ending in
// "Z" (or with an offset) reads as UTC, one without a zone as local time.
namespace IsoDateTime {

// "yyyy-MM-ddTHH:mm:ss.zzz", then "Z" for UTC; a local value gets no zone. A value
// in any other zone is written as its UTC instant, so no numeric offset goes out.
QString format(const QDateTime &value);

// Nothing for a text that is not an ISO 8601 date or date-time, or names a day or
// time that does not exist.
std::optional<QDateTime> parse(const QString &text);

} // namespace IsoDateTime
