#pragma once

#include "qo_widgets/base/view_context.h"

#include <QList>
#include <QString>

// One reason a marked record cannot go out as a booking: which record, and what of it.
struct BookingProblem
{
    QString record; // "Work order 12345, Jane Doe (42), start 05-03-2024 08:00 AM"
    QString problem; // "no work-order number", "negative hours (-1.50)", ...

    friend bool operator==(const BookingProblem &, const BookingProblem &) = default;
};

// A send that holds a record it cannot book right writes and marks nothing: a line
// the downstream imports wrongly is a booking lost or doubled there.
namespace BookingRefusal {

// The toast's text: what was done (nothing), then each record and its fault, the
// first few of many and how many more.
QString text(const QList<BookingProblem> &problems);
// Logs every problem and shows the "Send refused" toast.
void report(const ViewContext &context, const QList<BookingProblem> &problems);

} // namespace BookingRefusal
