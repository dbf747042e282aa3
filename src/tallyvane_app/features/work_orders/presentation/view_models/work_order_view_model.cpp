/*
 * Turns a work-order entity into display values and builds two label texts, which differ in what
 * they do with a missing part.
 */
#include "features/work_orders/presentation/view_models/work_order_view_model.h"

#include "features/work_orders/domain/entities/work_order_entity.h"

#include <QStringList>

namespace {
// Absent and empty count alike, so a true result also makes dereferencing the optional valid.
bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}
} // namespace

WorkOrderViewModel WorkOrderViewModel::fromEntity(const WorkOrderEntity &entity)
{
    return WorkOrderViewModel{
        .id = entity.workOrderId.value_or(QString()),
        .number = entity.number,
        .description = entity.description,
    };
}

QString WorkOrderViewModel::filterLabel() const
{
    // "12" and "Pump" give "12 - Pump"; with either one missing the other stands alone, without a
    // separator.
    QStringList parts;
    if (!number.isEmpty())
        parts << number;
    if (hasText(description))
        parts << *description;
    return parts.join(QStringLiteral(" - "));
}

QString WorkOrderViewModel::productUsageLabel() const
{
    // The blank is added before the description is looked at, so "12" alone gives "12 " with the
    // blank at its end.
    QString label = number + QLatin1Char(' ');
    if (hasText(description))
        label += QStringLiteral("- ") + *description;
    return label;
}
