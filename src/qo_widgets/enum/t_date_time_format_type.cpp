/*
 * Supplies the name, input mask and hint of the single date-time format, ignoring which type is
 * passed.
 */
#include "qo_widgets/enum/t_date_time_format_type.h"

QString TDateTimeFormatTypeX::toString(TDateTimeFormatType)
{
    return QStringLiteral("TDateTimeFormatType.dateTime");
}

QString TDateTimeFormatTypeX::mask(TDateTimeFormatType)
{
    // Must match the placeholder position by position; slotCount finds 12 slots here.
    return QStringLiteral("##/##/#### ##:##");
}

QString TDateTimeFormatTypeX::placeholder(TDateTimeFormatType)
{
    return QStringLiteral("DD/MM/YYYY HH:MM");
}

int TDateTimeFormatTypeX::slotCount(TDateTimeFormatType type)
{
    return int(mask(type).count(QLatin1Char('#')));
}
