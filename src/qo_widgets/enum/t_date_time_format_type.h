#pragma once

#include <QString>

// Masks of the date-time text field; '#' is a digit slot, anything else a separator.
enum class TDateTimeFormatType { dateTime };

namespace TDateTimeFormatTypeX {
QString toString(TDateTimeFormatType type);
QString mask(TDateTimeFormatType type);
// The mask with a letter in each slot: what an empty field shows.
QString placeholder(TDateTimeFormatType type);
int slotCount(TDateTimeFormatType type);
} // namespace TDateTimeFormatTypeX
