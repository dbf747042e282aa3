#pragma once

#include "features/processing/presentation/controllers/booking_refusal.h"

#include <QList>

struct WorkOrderTempStockViewModel;

// What of the marked processing stocks an "upload_stock.dat" line cannot carry right:
// a record without a work-order number (it would book to work order 0000000000), or
// whose quantity the service sent outside the 32-bit range (the line would carry the
// range's end instead; the range's two ends are refused with it). In row order, every fault of a row; empty when
// all can go.
namespace TempStockBookingCheck {

QList<BookingProblem> problems(const QList<WorkOrderTempStockViewModel> &rows);

} // namespace TempStockBookingCheck
