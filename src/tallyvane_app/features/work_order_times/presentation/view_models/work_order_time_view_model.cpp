#include "features/work_order_times/presentation/view_models/work_order_time_view_model.h"

#include "features/work_order_times/domain/entities/work_order_time_entity.h"

#include <QLocale>

namespace {
QString formatDate(const std::optional<QDateTime> &value)
{
    if (!value || !value->isValid())
        return QStringLiteral("\u2014");
    // The C locale gives the English month abbreviations whatever the system's. The service's
    // UTC is shown on the workstation's clock, as the processing pages show it.
    return QLocale::c().toString(value->toLocalTime(), QStringLiteral("dd MMM yyyy\nHH:mm"));
}
} // namespace

WorkOrderTimeViewModel WorkOrderTimeViewModel::fromEntity(const WorkOrderTimeEntity &entity)
{
    return WorkOrderTimeViewModel{
        .timeId = entity.timeId,
        .operationNumber = entity.operationNumber,
        .workOrderId = entity.workOrderId,
        .userName = entity.userName,
        .workOrderNumber = entity.workOrderNumber,
        .classificationDescription = entity.classificationDescription,
        .workCenterName = entity.workCenterName,
        .startTime = entity.startTime,
        .endTime = entity.endTime,
    };
}

QString WorkOrderTimeViewModel::formattedStart() const
{
    return formatDate(startTime);
}

QString WorkOrderTimeViewModel::formattedEnd() const
{
    return formatDate(endTime);
}

double WorkOrderTimeViewModel::calculatedHours() const
{
    if (!startTime || !endTime || !startTime->isValid() || !endTime->isValid())
        return 0.0;
    // Integer division cuts towards zero, for negative spans too.
    const qint64 minutes = startTime->msecsTo(*endTime) / 60'000;
    return static_cast<double>(minutes) / 60.0;
}

QString WorkOrderTimeViewModel::formattedHours() const
{
    return QString::number(calculatedHours(), 'f', 1);
}

size_t qHash(const WorkOrderTimeViewModel &row, size_t seed) noexcept
{
    return qHashMulti(seed, row.timeId.value_or(QString()), row.timeId.has_value(), row.operationNumber,
                      row.workOrderId);
}
