#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// ISO 8601 reading and writing for every record and request time; DateTimeHelper
// reads through scan. parse and format convert nothing to local time: a text ending
// in "Z" (or with an offset) reads as UTC, one without a zone as local time.
namespace IsoDateTime {

// "yyyy-MM-ddTHH:mm:ss.zzz", then "Z" for UTC; a local value gets no zone. A value
// in any other zone is written as its UTC instant, so no numeric offset goes out.
QString format(const QDateTime &value);

// The pieces of a text "yyyy-MM-dd", optionally followed by "[T ]HH:mm[:ss[.fraction]]",
// optionally followed by "Z" or an offset "±HH[[:]mm]"; nothing for any other text.
// Ranges are not checked. A hand-written scanner: lists read every row's times, and a
// regular expression costs several times the rest of the conversion.
struct Parts
{
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, msec = 0;
    bool hasZone = false;
    int offsetSeconds = 0;
};
std::optional<Parts> scan(QStringView text);

// Nothing for a text that is not an ISO 8601 date or date-time, or names a day or
// time that does not exist.
std::optional<QDateTime> parse(const QString &text);

// value / divisor rounded down, so that a time before 1970 falls on its own day.
inline qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

} // namespace IsoDateTime
