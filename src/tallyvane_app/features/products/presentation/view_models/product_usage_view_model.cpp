/*
 * Copies a usage entity into a table row and formats its date for display.
 */
#include "features/products/presentation/view_models/product_usage_view_model.h"

#include "features/products/domain/entities/product_usage_entity.h"

// The values are matched by position, so their order must follow the field order in the struct.
ProductUsageViewModel ProductUsageViewModel::fromEntity(const ProductUsageEntity &e)
{
    return {e.usageId,          e.userNumber,   e.product,   e.quantityIssued,
            e.quantityReturned, e.quantityUsed, e.usageDate, e.notes};
}

QString ProductUsageViewModel::formattedDate() const
{
    // On the workstation's clock, whatever zone the service wrote.
    const QDateTime local = usageDate.toLocalTime();
    const QDate day = local.date();
    const QTime time = local.time();
    // Only hour and minute are padded: 7 and 5 give "07:05", while month 3 stays "3".
    return QStringLiteral("%1/%2/%3 %4:%5")
        .arg(day.day())
        .arg(day.month())
        .arg(day.year())
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}
