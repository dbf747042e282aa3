/*
 * Builds rows from JSON records and compares the lines TempTimeBookingCheck::problems gives for
 * them with the expected texts, alongside the answer of isAlwaysSent. Each data row overrides
 * fields of the shared default record, which runs from 07:00Z to 15:00Z with 8 hours, so its start
 * reads 08:00 AM in Berlin. One fixture serves the whole class, from initTestCase to
 * cleanupTestCase. An empty problem list stands for a record the check does not refuse.
 */
#include "features/work_order_temp_times/presentation/controllers/temp_time_booking_check.h"
#include "support/booking_check_fixture.h"
#include "temp_time_test_support.h"

#include <QtTest>

using namespace TempTimeTest;
Q_DECLARE_METATYPE(Json)

// Which marked processing times the send refuses, and that the under-8-hours rule
// never marks them. Local time Europe/Berlin (UTC+1).
class TestTempTimeBookingCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_fixture = std::make_unique<BookingCheckFixture>("Europe/Berlin"); }
    void cleanupTestCase() { m_fixture.reset(); }

    void refusesWhatCannotBeBooked_data();
    void refusesWhatCannotBeBooked();
    void listsEveryRecordInOrder();

private:
    std::unique_ptr<BookingCheckFixture> m_fixture;
};

void TestTempTimeBookingCheck::refusesWhatCannotBeBooked_data()
{
    QTest::addColumn<Json>("fields");
    // A workstation clock for a record without an end scan (as the screen sets it).
    QTest::addColumn<QString>("defaultEnd");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<bool>("markedByTheRule");

    // The label of the default record: 07:00Z shown as Berlin time. Rows that change the number or
    // the start spell out their own.
    const QString ana = "Work order 12345, Ana Ruiz (42), start 05-03-2024 08:00 AM | ";
    // Under 8 hours on purpose: the rule marks this record as it stands, so a false in a row built
    // on it comes from the fault put in.
    const Json threeHours = {{"endTime", "2024-03-05T10:00:00Z"}, {"hours", 3.0}};
    // Takes fields by value, so threeHours stays unchanged for the next row; on a shared key the
    // value in more wins.
    auto with = [](Json fields, const Json &more) {
        for (auto it = more.begin(); it != more.end(); ++it)
            fields[it.key()] = it.value();
        return fields;
    };

    QTest::newRow("a sound record") << threeHours << QString() << QStringList{} << true;
    // 07:00Z to 16:00Z is sound but not under 8 hours, so it is left unmarked without being a
    // problem.
    QTest::newRow("a sound record of 9 hours")
        << Json{{"hours", 9.0}, {"endTime", "2024-03-05T16:00:00Z"}} << QString() << QStringList{} << false;
    QTest::newRow("no work-order number")
        << with(threeHours, {{"workOrderNumber", ""}}) << QString()
        << QStringList{"A record without a work order, Ana Ruiz (42), start 05-03-2024 08:00 AM | no work-order "
                       "number"}
        << false;
    // Spaces alone count as no number, with the same text as the empty one.
    QTest::newRow("a blank work-order number")
        << with(threeHours, {{"workOrderNumber", "   "}}) << QString()
        << QStringList{"A record without a work order, Ana Ruiz (42), start 05-03-2024 08:00 AM | no work-order "
                       "number"}
        << false;
    // The end is still three hours after the start, so only the stored hours are at fault: they
    // are judged by themselves, not worked out from the times.
    QTest::newRow("negative hours") << with(threeHours, {{"hours", -1.5}}) << QString()
                                    << QStringList{ana + "negative hours (-1.50)"} << false;
    // An end equal to the start is refused as well. Zero hours add no problem of their own.
    QTest::newRow("an end at the start")
        << with(threeHours, {{"endTime", "2024-03-05T07:00:00Z"}, {"hours", 0.0}}) << QString()
        << QStringList{ana + "the end time 05-03-2024 08:00 AM is not after the start"} << false;
    QTest::newRow("an end scan before the start")
        << with(threeHours, {{"endTime", "2024-03-05T06:00:00Z"}, {"hours", 0.0}}) << QString()
        << QStringList{ana + "the end time 05-03-2024 07:00 AM is not after the start"} << false;
    // 08:30 local is 07:30Z: the instants decide, not the figures written.
    QTest::newRow("a local start before a zoned end")
        << with(threeHours, {{"startTime", "2024-03-05T08:00:00"}, {"endTime", "2024-03-05T07:30:00Z"}})
        << QString() << QStringList{} << true;
    // 09:00 in Berlin is 08:00Z, half an hour after the end at 07:30Z, which the message shows as
    // 08:30 AM.
    QTest::newRow("a local start after a zoned end")
        << with(threeHours, {{"startTime", "2024-03-05T09:00:00"}, {"endTime", "2024-03-05T07:30:00Z"}})
        << QString()
        << QStringList{"Work order 12345, Ana Ruiz (42), start 05-03-2024 09:00 AM | the end time 05-03-2024 "
                       "08:30 AM is not after the start"}
        << false;
    // From 08:00 to 11:00 local makes three hours. The rule marks the row on that figure, not on
    // the 8 hours the record came with.
    QTest::newRow("no end scan, the clock three hours on")
        << Json{{"endTime", nullptr}} << "2024-03-05T11:00:00" << QStringList{} << true;
    // The end is an hour before the 08:00 start. As it came from the clock and not from a scan,
    // the message adds the hint about the workstation.
    QTest::newRow("no end scan, the workstation's clock behind the start")
        << Json{{"endTime", nullptr}} << "2024-03-05T07:00:00"
        << QStringList{ana
                       + "the end time 05-03-2024 07:00 AM is not after the start (the record has no end scan and "
                         "took this workstation's current time as its end: check the workstation's clock and "
                         "date)"}
        << false;
    // Faults do not hide each other: one line for each, in the order number, hours, end time,
    // every line with the full label.
    QTest::newRow("every fault of one record")
        << with(threeHours, {{"workOrderNumber", ""}, {"hours", -2.0}, {"endTime", "2024-03-05T06:00:00Z"}})
        << QString()
        << QStringList{"A record without a work order, Ana Ruiz (42), start 05-03-2024 08:00 AM | no work-order "
                       "number",
                       "A record without a work order, Ana Ruiz (42), start 05-03-2024 08:00 AM | negative hours "
                       "(-2.00)",
                       "A record without a work order, Ana Ruiz (42), start 05-03-2024 08:00 AM | the end time "
                       "05-03-2024 07:00 AM is not after the start"}
        << false;
    // Whether it can be booked is for the step that needs the start.
    QTest::newRow("no start time") << with(threeHours, {{"startTime", nullptr}}) << QString() << QStringList{}
                                   << true;
}

void TestTempTimeBookingCheck::refusesWhatCannotBeBooked()
{
    QFETCH(Json, fields);
    QFETCH(QString, defaultEnd);
    QFETCH(QStringList, problems);
    QFETCH(bool, markedByTheRule);

    WorkOrderTempTimeViewModel marked = row("a", fields);
    // The text has no zone and is read as local time, so 11:00 means 10:00Z. The call returns the
    // changed row, hence the assignment.
    if (!defaultEnd.isEmpty())
        marked = marked.applyDefaultEndTimeIfNull(QDateTime::fromString(defaultEnd, Qt::ISODate));
    // Asked before sent is set below, so that flag cannot be what makes the answer true.
    QCOMPARE(marked.isAlwaysSent(), markedByTheRule);
    // Nothing goes out with 0 hours for a clock behind the start.
    if (!defaultEnd.isEmpty() && !problems.isEmpty())
        QCOMPARE(marked.hours, 0.0);
    // Marked by hand even where the rule would not, because the check has to refuse a faulty
    // record however it came to be marked.
    marked.sent = true;
    QCOMPARE(BookingCheckFixture::lines(TempTimeBookingCheck::problems({marked})), problems);
}

void TestTempTimeBookingCheck::listsEveryRecordInOrder()
{
    // The sound record in the middle must leave no line and not disturb the order of the others.
    // The third has neither user name nor number, so its label goes straight from the work order
    // to the start.
    const QList<WorkOrderTempTimeViewModel> rows{
        row("a", {{"workOrderNumber", "1"}, {"hours", -1.0}}),
        row("b", {{"workOrderNumber", "2"}}),
        row("c", {{"workOrderNumber", "3"}, {"userName", nullptr}, {"userNumber", nullptr}, {"hours", -1.0}}),
    };
    QCOMPARE(BookingCheckFixture::lines(TempTimeBookingCheck::problems(rows)),
             (QStringList{"Work order 1, Ana Ruiz (42), start 05-03-2024 08:00 AM | negative hours (-1.00)",
                          "Work order 3, start 05-03-2024 08:00 AM | negative hours (-1.00)"}));
}

QTEST_GUILESS_MAIN(TestTempTimeBookingCheck)
#include "tst_temp_time_booking_check.moc"
