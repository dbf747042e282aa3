#pragma once

#include "features/processing/presentation/controllers/booking_refusal.h"
#include "support/test_fixtures.h"

#include <QList>
#include <QStringList>

// What the booking-check tests share: the local time zone the record names are written
// in, held while the fixture lives, and the refusals as "record | problem" rows.
class BookingCheckFixture
{
public:
    explicit BookingCheckFixture(const char *zone) : m_zone(zone) {}

    static QStringList lines(const QList<BookingProblem> &problems)
    {
        QStringList out;
        for (const BookingProblem &problem : problems)
            out.append(problem.record + " | " + problem.problem);
        return out;
    }

private:
    ScopedTimeZone m_zone;
};
