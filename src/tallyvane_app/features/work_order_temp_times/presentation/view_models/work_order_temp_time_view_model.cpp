#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include "core/utils/date_time_helper.h"
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_entity.h"
#include "features/work_order_temp_times/presentation/view_models/daily_total_groups.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {
// The value written as fixed-point text and read back, as the totals are shown. The
// text rounds the exact binary value half away from zero, and reading it back gives
// the double nearest to the rounded decimal: the same in numbers, as every day total
// and filled-in row takes one. A double times 1000 is exact in a 64-bit mantissa.
double roundedThroughText(double value, int decimals)
{
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        static constexpr long double scales[] = {1.0L, 10.0L, 100.0L, 1000.0L};
        if (decimals >= 0 && decimals <= 3) {
            const long double scaled = static_cast<long double>(value) * scales[decimals];
            // The rounded value is then a whole double, divided with one rounding.
            if (std::fabs(scaled) < 0x1p52L)
                return static_cast<double>(std::roundl(scaled)) / static_cast<double>(scales[decimals]);
        }
    }
    return QString::number(value, 'f', decimals).toDouble();
}

QString formattedOrDash(const TimeText &time)
{
    if (time.isBlank())
        return QStringLiteral("-");
    return DateTimeHelper::utcStringToFormattedDate(time.toString());
}

// The local date-time of a time read when the record was; a text that is no valid
// time is read again, so it throws as it always did.
QDateTime localOf(const TimeText &time)
{
    if (const auto reading = time.reading(); reading && reading->zoned)
        return QDateTime::fromMSecsSinceEpoch(reading->ms, Qt::LocalTime);
    return DateTimeHelper::utcStringToDateTime(time.toString());
}
} // namespace

// Built from the fields, not assigned over default ones: a list of many thousand rows
// would construct every text twice.
WorkOrderTempTimeViewModel WorkOrderTempTimeViewModel::fromEntity(const WorkOrderTempTimeEntity &entity)
{
    return {static_cast<const WorkOrderTempTimeFields &>(entity)};
}

WorkOrderTempTimeViewModel WorkOrderTempTimeViewModel::fromEntity(WorkOrderTempTimeEntity &&entity)
{
    return {std::move(static_cast<WorkOrderTempTimeFields &>(entity))};
}

WorkOrderTempTimeViewModel WorkOrderTempTimeViewModel::copyWith(const Changes &changes) const
{
    WorkOrderTempTimeViewModel out = *this;
    auto take = [](auto &field, const auto &change) {
        if (change)
            field = *change;
    };
    if (changes.classificationCode || changes.classificationDescription || changes.classificationId) {
        TempTimeActivity chosen = *out.activity;
        take(chosen.classificationCode, changes.classificationCode);
        take(chosen.classificationDescription, changes.classificationDescription);
        take(chosen.classificationId, changes.classificationId);
        out.activity = chosen;
    }
    take(out.dailyTotal, changes.dailyTotal);
    take(out.endTime, changes.endTime);
    take(out.endTimeAutoFilled, changes.endTimeAutoFilled);
    take(out.hours, changes.hours);
    take(out.isEdited, changes.isEdited);
    take(out.sent, changes.sent);
    take(out.startTime, changes.startTime);
    take(out.total, changes.total);
    take(out.workOrderNumber, changes.workOrderNumber);
    return out;
}

bool WorkOrderTempTimeViewModel::hasNoEndTime() const
{
    return endTime.isBlank();
}

bool WorkOrderTempTimeViewModel::endsAfterStart() const
{
    const auto start = startTime.reading();
    const auto end = endTime.reading();
    if (!start || !end)
        return true;
    if (start->zoned == end->zoned)
        return end->ms > start->ms;
    return *endTime.utcMs() > *startTime.utcMs();
}

QDateTime WorkOrderTempTimeViewModel::formattedStartDate() const
{
    if (!startTime)
        return QDateTime::currentDateTime();
    return localOf(startTime);
}

QDateTime WorkOrderTempTimeViewModel::formattedEndDate() const
{
    if (!endTime)
        return formattedStartDate();
    return localOf(endTime);
}

QString WorkOrderTempTimeViewModel::formattedStartTime() const
{
    return startTime ? DateTimeHelper::formattedDate(localOf(startTime)) : QStringLiteral("-");
}

QString WorkOrderTempTimeViewModel::formattedEndTime() const
{
    return endTime ? DateTimeHelper::formattedDate(localOf(endTime)) : QStringLiteral("-");
}

QString WorkOrderTempTimeViewModel::formattedSendTime() const
{
    return formattedOrDash(sendTime);
}

QString WorkOrderTempTimeViewModel::effectiveOperationNumber() const
{
    return effectiveOperationNumberView().toString();
}

QStringView WorkOrderTempTimeViewModel::effectiveOperationNumberView() const
{
    const QStringView operation = QStringView(operationNumber).trimmed();
    return operation.isEmpty() ? QStringView(operatorNumber).trimmed() : operation;
}

QString WorkOrderTempTimeViewModel::personKey(const WorkOrderTempTimeViewModel &row)
{
    const TempTimePerson &person = *row.person;
    if (person.userNumber) {
        const QString number = person.userNumber->trimmed();
        if (!number.isEmpty())
            return number;
    }
    const QString userId = person.userId.trimmed();
    if (!userId.isEmpty())
        return userId;
    if (person.userName)
        return *person.userName;
    return row.tempTimeId;
}

double WorkOrderTempTimeViewModel::hoursBetween(const QDateTime &start, const QDateTime &end)
{
    // Between the two instants, so a day with a clock change counts its real length.
    if (!start.isValid() || !end.isValid())
        return 0.0;
    return hoursBetweenMs(start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch());
}

double WorkOrderTempTimeViewModel::hoursBetweenMs(qint64 startMs, qint64 endMs)
{
    const qint64 minutes = (endMs - startMs) / 60'000; // truncates toward zero
    return std::max(0.0, roundedThroughText(static_cast<double>(minutes) / 60.0, 2));
}

double WorkOrderTempTimeViewModel::roundHoursDisplay(double value)
{
    return roundedThroughText(value, 1);
}

WorkOrderTempTimeViewModel WorkOrderTempTimeViewModel::applyDefaultEndTimeIfNull(const QDateTime &time) const
{
    if (!hasNoEndTime())
        return *this;
    return copyWith({.endTime = DateTimeHelper::toUtcIsoString(time),
                     .endTimeAutoFilled = true,
                     .hours = hoursBetween(formattedStartDate(), time)});
}

QList<WorkOrderTempTimeViewModel>
WorkOrderTempTimeViewModel::withCalculatedTotals(QList<WorkOrderTempTimeViewModel> rows)
{
    if (rows.isEmpty())
        return rows;
    DailyTotalGroups groups;
    for (qsizetype i = 0; i < rows.size(); ++i)
        groups.add(rows[i], i, rows);
    groups.flush(rows);
    return rows;
}
