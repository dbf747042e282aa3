/*
 * Generates ten working days of scans, processing times and stocks, then 300 product usages spread
 * over the same days. For each day, seed first decides whether it was sent, and one Send value
 * carries that decision, with its time and batch, to the time and stock rows so that they agree.
 * People, orders, readers and products are picked from the seeded records, which must already be
 * in the database. All choices draw from one shared generator, so adding, removing or reordering a
 * draw changes the values that follow it.
 */
#include "seed/activity_seeder.h"

#include "core/ids.h"
#include "core/sql_values.h"
#include "core/wire_time.h"

#include <cmath>

namespace {

constexpr int seededDays = 10;
constexpr int activeDays = 3; // the most recent days are still waiting to be sent

// Scales, rounds halves away from zero and scales back: 100 minutes is 1.6667 hours, which becomes
// 167 and then 1.67.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The result is in the time zone of the machine that runs the seeding, so the shop hours below are
// local hours.
QDateTime localTime(const QDate &day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute));
}

} // namespace

// Walks back from yesterday, skips Saturday and Sunday, and prepends, so the oldest day comes
// first. For a Wednesday and a count of 3 it meets Tuesday, Monday and Friday and returns Friday,
// Monday, Tuesday. The callers rely on that order to find the most recent days at the end.
QList<QDate> ActivitySeeder::workingDaysBefore(const QDate &today, int count)
{
    QList<QDate> days;
    for (QDate day = today.addDays(-1); days.size() < count; day = day.addDays(-1)) {
        if (day.dayOfWeek() <= 5)
            days.prepend(day);
    }
    return days;
}

void ActivitySeeder::seed(const QDate &today)
{
    const QList<QDate> days = workingDaysBefore(today, seededDays);
    int batch = 0;
    for (qsizetype i = 0; i < days.size(); ++i) {
        Send send;
        // With ten days and three active ones, indexes 0 to 6 are converted and 7 to 9 are left
        // waiting.
        send.converted = i < days.size() - activeDays;
        if (send.converted) {
            // The send falls at 16:30 on the next calendar day, even a Saturday. Later working
            // days follow each converted day, so this time is still before today.
            send.time = WireTime::utcText(localTime(days.at(i).addDays(1), 16, 30));
            // The counter rises only for converted days, giving B000001 to B000007 without gaps.
            send.batchNumber = QStringLiteral("B%1").arg(++batch, 6, 10, QLatin1Char('0'));
            send.batchId = Ids::create();
        }
        seedTimes(days.at(i), send, i == days.size() - 1);
        seedStocks(days.at(i), send);
    }
    seedUsage(days);
}

void ActivitySeeder::seedTimes(const QDate &day, const Send &send, bool lastDay)
{
    for (const auto &person : m_records.tradesPersons)
        seedPersonDay(person, day, send, lastDay);
}

// Stores one scan and returns its id, which the processing time keeps as its start or end record.
// Both time columns come from the same WireTime, so text and milliseconds describe one moment.
QString ActivitySeeder::insertRaw(const QString &readerId, const SeededRecords::TradesPerson &person,
                                  const SeededRecords::WorkOrder &order, const SeededRecords::Operation &op,
                                  const QDateTime &time, const char *type)
{
    const QString id = Ids::create();
    const WireTime wire = WireTime::fromUtc(time);
    m_sql.run(QStringLiteral("INSERT INTO raw_times (id, reader_id, trades_person_id, work_order_id, "
                             "operation_id, time, time_ms, type) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {id, readerId, person.id, order.id, op.id, wire.text, wire.epochMs, QString::fromLatin1(type)});
    return id;
}

// Builds a person's day as a chain of jobs that don't overlap, each starting where the last one
// ended plus a short break. At the extremes, a 7:30 start, three jobs of 270 minutes and two
// breaks of 30 end at 22:00, so the day doesn't run past midnight; wider ranges could.
void ActivitySeeder::seedPersonDay(const SeededRecords::TradesPerson &person, const QDate &day, const Send &send,
                                   bool lastDay)
{
    const bool longShift = m_random.chance(0.06);
    // A long shift is a single job of 8.5 to 10 hours. Otherwise the day has two or three jobs of
    // 1.5 to 4.5 hours.
    const int jobs = longShift ? 1 : m_random.between(2, 3);
    QDateTime start = localTime(day, 7, m_random.between(0, 30));
    QString firstJobId;
    double dayHours = 0;

    for (int job = 0; job < jobs; ++job) {
        const int minutes = longShift ? m_random.between(510, 600) : m_random.between(90, 270);
        const QDateTime end = start.addSecs(qint64(minutes) * 60);
        // Someone forgot to scan out at the end of the last day.
        const bool open = lastDay && job == jobs - 1 && m_random.chance(0.3);
        const auto &order = m_random.pick(m_records.workOrders);
        const auto &op = m_random.pick(order.operations);
        // One job in ten has a blank operation number but still keeps the operation's id. The
        // classification is usually the person's own, with a random one now and then.
        const QString operationNumber = m_random.chance(0.1) ? QStringLiteral("") : op.number;
        const QString classificationId = m_random.chance(0.15) ? m_random.pick(m_records.classificationIds)
                                                               : person.classificationId;
        // The pick refers into a temporary list, so the id must be copied here and not held by
        // reference. The list can't be empty either, as the pick needs at least one item;
        // seedReaders gives each work centre two.
        const QString readerId = m_random.pick(m_records.readersByWorkCentre.value(person.workCentreId));
        const QString startRaw = insertRaw(readerId, person, order, op, start, "Start");
        // A job left open has no End scan, so its end time, end record and end reader are null and
        // its hours are 0. This happens only on the last day, which isn't converted, so the
        // work-order times below have a real end.
        const QString endRaw = open ? QString() : insertRaw(readerId, person, order, op, end, "End");
        const double hours = open ? 0.0 : rounded(minutes / 60.0, 2);
        dayHours += hours;

        const QString id = Ids::create();
        if (firstJobId.isEmpty())
            firstJobId = id;
        const WireTime startWire = WireTime::fromUtc(start);
        m_sql.run(QStringLiteral("INSERT INTO temp_times (id, trades_person_id, work_order_id, "
                                 "operation_number, operation_id, classification_id, work_centre_id, "
                                 "start_time, start_ms, start_record_id, start_reader_id, end_time, "
                                 "end_record_id, end_reader_id, hours, sent, send_time, converted) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, person.id, order.id, operationNumber, op.id, classificationId, person.workCentreId,
                   startWire.text, startWire.epochMs, startRaw, readerId,
                   open ? QVariant() : QVariant(WireTime::utcText(end)), emptyAsNull(endRaw),
                   open ? QVariant() : QVariant(readerId), hours, send.converted ? 1 : 0,
                   send.converted ? QVariant(send.time) : QVariant(), send.converted ? 1 : 0});

        if (send.converted) {
            // The work-order time is a separate row with its own id. It replaces a blank operation
            // number with the operation's real one and carries the batch of the day's send.
            m_sql.run(QStringLiteral("INSERT INTO work_order_times (id, operation_number, "
                                     "work_order_id, user_id, user_number, classification_id, "
                                     "work_centre_id, start_time, start_ms, end_time, hours, "
                                     "batch_number, batch_id, archived) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {Ids::create(), operationNumber.isEmpty() ? op.number : operationNumber, order.id,
                       person.userId, person.number, classificationId, person.workCentreId, startWire.text,
                       startWire.epochMs, WireTime::utcText(end), hours, send.batchNumber, send.batchId,
                       m_random.chance(0.05) ? 1 : 0});
        }
        start = end.addSecs(qint64(m_random.between(0, 30)) * 60);
    }

    // Sent days carry the totals the client saved before sending; open days wait for them.
    if (send.converted) {
        // The sum of the job hours goes on the day's first job only, in both columns, to one
        // decimal. Jobs of 100 and 130 minutes count 1.67 and 2.17, and their sum of 3.84 is
        // stored as 3.8.
        const double total = rounded(dayHours, 1);
        m_sql.run(QStringLiteral("UPDATE temp_times SET total = ?, daily_total = ? WHERE id = ?"),
                  {total, total, firstJobId});
    }
}

// Adds 10 to 18 stock scans for the day, each with its own random person, order and product. They
// share the day's send state with the times but store no batch.
void ActivitySeeder::seedStocks(const QDate &day, const Send &send)
{
    static const QList<QString> notes = {QStringLiteral("Short shipped, balance to follow"),
                                         QStringLiteral("Damaged packaging"), QStringLiteral("Returned unused"),
                                         QStringLiteral("Issued for rework")};
    const int count = m_random.between(10, 18);
    for (int i = 0; i < count; ++i) {
        const auto &person = m_random.pick(m_records.tradesPersons);
        const auto &order = m_random.pick(m_records.workOrders);
        const auto &product = m_random.pick(m_records.products);
        // The offset of up to 540 minutes puts the scans between 7:30 and 16:30.
        const WireTime scan = WireTime::fromUtc(
            localTime(day, 7, 30).addSecs(qint64(m_random.between(0, 540)) * 60));
        m_sql.run(QStringLiteral("INSERT INTO temp_stocks (id, trades_person_id, work_order_id, "
                                 "work_centre_id, part_number, quantity, status, scan_time, "
                                 "scan_ms, sent, send_time, converted, notes) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {Ids::create(), person.id, order.id, person.workCentreId, product.partNumber,
                   m_random.between(1, 12), m_random.chance(0.25) ? 2 : 1, scan.text, scan.epochMs,
                   send.converted ? 1 : 0, send.converted ? QVariant(send.time) : QVariant(),
                   send.converted ? 1 : 0, m_random.chance(0.15) ? QVariant(m_random.pick(notes)) : QVariant()});
    }
}

// Runs once for all days, after the daily rows, and picks a random day for each usage, so the days
// don't get equal shares.
void ActivitySeeder::seedUsage(const QList<QDate> &days)
{
    static const QList<QString> notes = {QStringLiteral("Replaced worn part"),
                                         QStringLiteral("Spare kept on the job"),
                                         QStringLiteral("Leftovers returned to stores")};
    // Most usage falls on the first sixty work orders, so their usage lists run to pages.
    const QList<SeededRecords::WorkOrder> busy = m_records.workOrders.mid(0, 60);
    for (int i = 0; i < 300; ++i) {
        const auto &order = m_random.pick(busy);
        const auto &product = m_random.pick(m_records.products);
        const auto &person = m_random.pick(m_records.tradesPersons);
        const int issued = m_random.between(1, 20);
        const bool unrecorded = m_random.chance(0.2);
        // Integer division caps returns at a third of the issue: 20 issued allows 0 to 6 back,
        // while 1 or 2 allows none.
        const int returned = unrecorded ? 0 : m_random.between(0, issued / 3);
        const WireTime date = WireTime::fromUtc(
            localTime(m_random.pick(days), 7, 0).addSecs(qint64(m_random.between(0, 600)) * 60));
        // An unrecorded return is stored as null, not 0, and the whole issued quantity then counts
        // as used. With 9 issued and 2 returned, 7 are used.
        m_sql.run(QStringLiteral("INSERT INTO product_usages (id, work_order_id, user_id, "
                                 "user_number, product_id, quantity_issued, quantity_returned, "
                                 "quantity_used, usage_date, usage_ms, notes) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {Ids::create(), order.id, person.userId, person.number, product.id, issued,
                   unrecorded ? QVariant() : QVariant(returned), issued - returned, date.text, date.epochMs,
                   m_random.chance(0.2) ? QVariant(m_random.pick(notes)) : QVariant()});
    }
}
