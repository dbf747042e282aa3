/*
 * Turns marked rows that cannot be booked into messages for the user. Each row passes a quick
 * bookable test first; one that fails is given a readable name, then tested again fault by fault,
 * and every fault found is added under that same name.
 */
#include "features/work_order_temp_times/presentation/controllers/temp_time_booking_check.h"

#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <stdexcept>

namespace TempTimeBookingCheck {

namespace {
QString shownTime(const WorkOrderTempTimeViewModel &row, bool end)
{
    // The formatters can throw std::invalid_argument; the stored value is then shown as it is, so
    // a bad time still gets its message.
    try {
        return end ? row.formattedEndTime() : row.formattedStartTime();
    } catch (const std::invalid_argument &) {
        return (end ? row.endTime : row.startTime).toString();
    }
}

QString recordName(const WorkOrderTempTimeViewModel &row)
{
    // Trimmed, so a number of blanks alone counts as missing. " 4711 " with user number 12 and no
    // user name gives "Work order 4711 (12), start ...".
    const QString workOrder = QStringView(row.workOrderNumber).trimmed().toString();
    QString name = workOrder.isEmpty() ? QStringLiteral("A record without a work order")
                                       : QStringLiteral("Work order ") + workOrder;
    const QString person = row.person->userName.value_or(QString());
    const QString number = row.person->userNumber.value_or(QString());
    if (!person.isEmpty())
        name += QStringLiteral(", ") + person;
    if (!number.isEmpty())
        name += QStringLiteral(" (") + number + QLatin1Char(')');
    return name + QStringLiteral(", start ") + shownTime(row, false);
}
} // namespace

QList<BookingProblem> problems(const QList<WorkOrderTempTimeViewModel> &rows)
{
    QList<BookingProblem> found;
    for (const WorkOrderTempTimeViewModel &row : rows) {
        // A new reason to refuse in isBookable() needs its own test below, or the row is left out
        // of the list.
        if (row.isBookable())
            continue;
        const QString record = recordName(row);
        if (QStringView(row.workOrderNumber).trimmed().isEmpty())
            found.append({record, QStringLiteral("no work-order number")});
        // NaN fails both comparisons and so lands in the second branch; -1.5 reads "negative hours
        // (-1.50)", and zero passes.
        if (row.hours < 0.0)
            found.append({record, QStringLiteral("negative hours (%1)").arg(row.hours, 0, 'f', 2)});
        else if (!(row.hours >= 0.0))
            found.append({record, QStringLiteral("hours that are not a number")});
        if (!row.endsAfterStart()) {
            QString problem = QStringLiteral("the end time ") + shownTime(row, true)
                              + QStringLiteral(" is not after the start");
            if (row.endTimeAutoFilled)
                problem += QStringLiteral(" (the record has no end scan and took this workstation's current time "
                                          "as its end: check the workstation's clock and date)");
            found.append({record, problem});
        }
    }
    return found;
}

} // namespace TempTimeBookingCheck
