#pragma once

#include "features/processing/presentation/controllers/booking_refusal.h"

#include <QDateTime>
#include <QList>

struct WorkOrderTempTimeViewModel;

// What of the marked processing times an "upload.dat" line and its work-order time
// cannot carry right: a record without a work-order number (it would book to work
// order 0000000000), with negative hours, or whose end is not after its start (an end
// scan before the start, or a missing one that took a workstation clock behind the
// service as its end). In row order, every fault of a row; empty when all can go.
namespace TempTimeBookingCheck {

QList<BookingProblem> problems(const QList<WorkOrderTempTimeViewModel> &rows);

} // namespace TempTimeBookingCheck
