/*
 * Finds the rows that must not go into the upload file and says why. problems tests each row for a
 * missing work-order number and for a quantity outside 32 bits, and names the record in words the
 * user can recognise.
 */
#include "features/work_order_temp_stocks/presentation/controllers/temp_stock_booking_check.h"

#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

#include <limits>

namespace TempStockBookingCheck {

namespace {
// The downstream reads a quantity as a 32-bit number: no real stock movement is larger.
bool quantityOutOfRange(qint64 quantity)
{
    // Compared in 64 bits, so nothing is cut off first; 2147483647 passes and 2147483648 does not.
    return quantity > std::numeric_limits<qint32>::max() || quantity < std::numeric_limits<qint32>::min();
}

QString recordName(const WorkOrderTempStockViewModel &row)
{
    const QString workOrder = QStringView(row.workOrderNumber).trimmed().toString();
    // A full name reads "Work order 4711, Ann Lee (17), part AB-1, scanned ..."; person, number
    // and part drop out when empty.
    QString name = workOrder.isEmpty() ? QStringLiteral("A record without a work order")
                                       : QStringLiteral("Work order ") + workOrder;
    const QString person = row.person->displayName.value_or(QString());
    const QString number = row.person->userNumber.value_or(QString());
    if (!person.isEmpty())
        name += QStringLiteral(", ") + person;
    if (!number.isEmpty())
        name += QStringLiteral(" (") + number + QLatin1Char(')');
    const QString part = row.partNumber;
    if (!part.isEmpty())
        name += QStringLiteral(", part ") + part;
    return name + QStringLiteral(", scanned ") + row.formattedScanTime();
}
} // namespace

QList<BookingProblem> problems(const QList<WorkOrderTempStockViewModel> &rows)
{
    QList<BookingProblem> found;
    for (const WorkOrderTempStockViewModel &row : rows) {
        const bool noWorkOrder = QStringView(row.workOrderNumber).trimmed().isEmpty();
        const bool outOfRange = quantityOutOfRange(row.quantity);
        if (!noWorkOrder && !outOfRange)
            continue;
        // Built after the test above, so rows without a fault do not pay for it.
        const QString record = recordName(row);
        // Two separate tests, not an else: a row with both faults gives two entries under the same
        // name.
        if (noWorkOrder)
            found.append({record, QStringLiteral("no work-order number")});
        if (outOfRange)
            found.append({record, QStringLiteral("a quantity of %1, more than a line can carry (it takes "
                                                 "-2147483648 to 2147483647)")
                                      .arg(row.quantity)});
    }
    return found;
}

} // namespace TempStockBookingCheck
