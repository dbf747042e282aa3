/*
 * Checks the way from a fetched record to the row a list shows, in a fixed time zone. Records
 * start as JSON and become either single rows, passed to the pipeline one at a time, or entities,
 * prepared in batches or page by page. The pipeline keeps state between calls: cached edited rows,
 * the send queue and the default end time. A test that needs this state builds its own pipeline
 * and relies on the order of its calls. Day totals are checked over a whole list and page by page,
 * with the same results expected.
 */
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_pipeline.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_preparation.h"
#include "support/test_fixtures.h"
#include "temp_time_test_support.h"

#include <QMap>
#include <QtTest>

#include <algorithm>
#include <random>
#include <utility>

using namespace TempTimeTest;
using Row = WorkOrderTempTimeViewModel;

namespace {
// The Z in the text makes it UTC, and the result is the same instant in local time, so this has to
// run while the zone set by init() is in force.
QDateTime at(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toLocalTime();
}

// "dailyTotal/total" per row, for compact comparisons.
QStringList totals(const QList<Row> &rows)
{
    // Two decimals are printed even for rounded totals: 7.8 reads 7.80, and a row that carries
    // nothing reads 0.00/0.00.
    QStringList out;
    for (const Row &r : rows)
        out.append(QString::number(r.dailyTotal, 'f', 2) + "/" + QString::number(r.total, 'f', 2));
    return out;
}

// fields must hold tempTimeId as a text, since it is read here before record() gets the fields.
WorkOrderTempTimeEntity entityOf(const Json &fields)
{
    return WorkOrderTempTimeEntity::fromModel(WorkOrderTempTimeModel::fromJson(
        record(QString::fromStdString(fields["tempTimeId"].get<std::string>()), fields)));
}

// The records prepared one page per record, as a fetch brings them.
WorkOrderTempTimePipeline::Batch preparedPageByPage(const QList<Json> &records, bool sentOnly)
{
    // The pipeline passed in is a new one, so no cached edit, queue entry or default end time
    // plays a part.
    WorkOrderTempTimePreparation preparation(WorkOrderTempTimePipeline{}, {.sentOnly = sentOnly});
    // Each page holds one record, while the count given with it is that of the whole list.
    for (const Json &fields : records)
        preparation.addPage({entityOf(fields)}, records.size());
    return preparation.finish();
}
} // namespace

// The preparation of fetched rows: default end time, merges, the automatic send rule,
// the send queue and the daily totals. Local time is Europe/Berlin (UTC+1, +2 in summer).
class TestWorkOrderTempTimePipeline : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs a data function before init(), so the rows hold times as texts; turning them
    // into local times is left to the test bodies, which run with the zone set.
    void init() { m_tz = std::make_unique<ScopedTimeZone>("Europe/Berlin"); }
    void cleanup() { m_tz.reset(); }

    void defaultEndTime_data();
    void defaultEndTime();
    void defaultEndTimeOverAList_data();
    void defaultEndTimeOverAList();
    void automaticSendRule_data();
    void automaticSendRule();
    void editedEntriesOverlayFetchedRows();
    void queuedFlagOverridesServer();
    void secondMergeLetsCachedFlagWin();
    void queueAndEditedRowRules();
    void dailyTotals_data();
    void dailyTotals();
    // The same rows serve both ways of counting, so a new case must hold for a whole list and for
    // one record per page.
    void dailyTotalsPageByPage_data() { dailyTotals_data(); }
    void dailyTotalsPageByPage();
    void dailyTotalsOfManyPersonsAndDays();
    void aSecondListPreparedFromTheSameStateAddsItsMarks();
    void sentListCountsTheRowsItDrops_data();
    void sentListCountsTheRowsItDrops();
    void rowsShareWhatTheirRecordsRepeat();

private:
    // A member, so that the zone lasts from init() to cleanup(), through the whole test body.
    std::unique_ptr<ScopedTimeZone> m_tz;
};

// The record starts at 07:00 UTC: an end at 10:00 gives 3 hours, under the limit of 8 for a mark,
// and one at 16:00 gives 9.
void TestWorkOrderTempTimePipeline::defaultEndTime_data()
{
    QTest::addColumn<QString>("defaultEnd");
    QTest::addColumn<double>("hours");
    QTest::addColumn<bool>("sent");
    QTest::newRow("3 hours after the start: marked") << "2024-03-05T10:00:00Z" << 3.0 << true;
    QTest::newRow("9 hours after the start: not marked") << "2024-03-05T16:00:00Z" << 9.0 << false;
}

void TestWorkOrderTempTimePipeline::defaultEndTime()
{
    QFETCH(QString, defaultEnd);
    QFETCH(double, hours);
    QFETCH(bool, sent);
    WorkOrderTempTimePipeline pipeline;
    pipeline.defaultEndTime = at(defaultEnd.toLatin1());
    const Row shown = pipeline.toViewModel(row("t1", {{"endTime", nullptr}, {"hours", 0.0}}));
    // chopped(1) drops the Z, so 10:00:00Z becomes 10:00:00.000Z: the filled-in end is written in
    // UTC with milliseconds, although the default was given as local time.
    QCOMPARE(shown.endTime, std::optional<QString>(defaultEnd.chopped(1) + ".000Z"));
    QCOMPARE(shown.hours, hours);
    QVERIFY(shown.endTimeAutoFilled);
    QCOMPARE(shown.sent, sent);
    QCOMPARE(pipeline.sendQueue().contains("t1"), sent);

    // A record with its own end keeps it.
    const Row closed = pipeline.toViewModel(row("t2", {{"hours", 8.0}}));
    // The default end is still set on this pipeline, so it would show here if it replaced an end
    // that exists.
    QCOMPARE(closed.endTime, std::optional<QString>("2024-03-05T15:00:00.000Z"));
    QVERIFY(!closed.endTimeAutoFilled);
}

void TestWorkOrderTempTimePipeline::defaultEndTimeOverAList_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("defaultEnd");
    QTest::addColumn<double>("hours");
    // 00:30 UTC is 01:30 local and 03:30 UTC is 05:30 summer time: the clock moves four hours, but
    // three have passed.
    QTest::newRow("over the spring change") << "2024-03-31T00:30:00Z"
                                            << "2024-03-31T03:30:00Z" << 3.0;
    // 00:30 UTC is the first 02:30 of that night and 02:30 UTC is 03:30 winter time, so the clock
    // moves one hour while two pass.
    QTest::newRow("from the repeated autumn hour") << "2024-10-27T00:30:00Z"
                                                   << "2024-10-27T02:30:00Z" << 2.0;
    // 09:00 at +02:00 is 07:00 UTC, which leaves 3 hours 20 minutes, 3.33 after rounding.
    QTest::newRow("a start with an offset") << "2024-03-05T09:00:00+02:00"
                                            << "2024-03-05T10:20:00Z" << 3.33;
    // Without an offset the start counts as Berlin time, so 01:30 is 00:30 UTC, the same instant
    // as in the first row.
    QTest::newRow("a local start over the spring change") << "2024-03-31T01:30:00"
                                                          << "2024-03-31T03:30:00Z" << 3.0;
    // Only whole minutes count, so the result is 0, where 59/3600 of an hour would round to 0.02.
    QTest::newRow("59 seconds count no minute") << "2024-03-05T07:00:01Z"
                                                << "2024-03-05T07:01:00Z" << 0.0;
    // One hour backwards gives 0 rather than -1.
    QTest::newRow("a default end before the start") << "2024-03-05T07:00:00Z"
                                                    << "2024-03-05T06:00:00Z" << 0.0;
}

// A whole list takes the default end time as a single row does, at a clock change too.
void TestWorkOrderTempTimePipeline::defaultEndTimeOverAList()
{
    QFETCH(QString, start);
    QFETCH(QString, defaultEnd);
    QFETCH(double, hours);
    WorkOrderTempTimePipeline pipeline;
    pipeline.defaultEndTime = at(defaultEnd.toLatin1());
    const Json fields{
        {"tempTimeId", "t1"}, {"startTime", start.toStdString()}, {"endTime", nullptr}, {"hours", 0.0}};
    // The single row goes through a copy, because toViewModel() can add a mark to the queue and
    // the batch has to start from the untouched pipeline.
    const Row single = WorkOrderTempTimePipeline(pipeline).toViewModel(row("t1", fields));
    const QList<Row> listed = pipeline.prepareBatch({entityOf(fields)}, false).prepared;
    QCOMPARE(listed.size(), 1);
    for (const Row &shown : {single, listed[0]}) {
        QCOMPARE(shown.hours, hours);
        QCOMPARE(shown.endTime, std::optional<QString>(defaultEnd.chopped(1) + ".000Z"));
        QVERIFY(shown.endTimeAutoFilled);
        // The start keeps its own spelling, offset included; only the end is written anew.
        QCOMPARE(shown.startTime, std::optional<QString>(start));
    }
}

void TestWorkOrderTempTimePipeline::automaticSendRule_data()
{
    QTest::addColumn<Json>("fields");
    QTest::addColumn<bool>("sent");
    // The limit itself lies outside the rule: 8.0 stays unmarked, 7.99 does not.
    QTest::newRow("8.0 hours not marked") << Json{{"hours", 8.0}} << false;
    QTest::newRow("7.99 hours marked") << Json{{"hours", 7.99}} << true;
    // Short hours alone do not mark a row. It needs an end time too, and a blank text counts as
    // none.
    QTest::newRow("no end time, no default: not marked") << Json{{"hours", 2.0}, {"endTime", nullptr}} << false;
    QTest::newRow("blank end time: not marked") << Json{{"hours", 2.0}, {"endTime", " "}} << false;
    QTest::newRow("the rule never clears a mark") << Json{{"hours", 9.0}, {"sent", true}} << true;
}

void TestWorkOrderTempTimePipeline::automaticSendRule()
{
    QFETCH(Json, fields);
    QFETCH(bool, sent);
    WorkOrderTempTimePipeline pipeline;
    const Row shown = pipeline.toViewModel(row("t1", fields));
    QCOMPARE(shown.sent, sent);
    // Only a mark the rule made joins the queue.
    QCOMPARE(pipeline.sendQueue().contains("t1"), sent && !fields.value("sent", false));
}

void TestWorkOrderTempTimePipeline::editedEntriesOverlayFetchedRows()
{
    WorkOrderTempTimePipeline pipeline;
    const Row server = row("t1", {{"hours", 9.0}});
    // A flag-only entry (isEdited false) brings only the two flags.
    pipeline.cacheEditedRow(
        server.copyWith({.endTimeAutoFilled = true, .hours = 1.0, .sent = true, .workOrderNumber = "999"}));
    // The entry's 1.0 hours and number 999 differ from the server's values, so either would show
    // if the merge let it through.
    Row merged = pipeline.mergeEditedFields(server);
    QVERIFY(merged.sent && merged.endTimeAutoFilled);
    QCOMPARE(merged.hours, 9.0);
    QCOMPARE(merged.workOrderNumber, "12345");

    // An edit brings its ten fields, and nothing else.
    const Row edit = server.copyWith({.classificationCode = "PNT",
                                      .classificationDescription = "Paint",
                                      .classificationId = "cls-2",
                                      .dailyTotal = 5.0,
                                      .endTime = "2024-03-05T12:00:00",
                                      .hours = 4.0,
                                      .isEdited = true,
                                      .sent = true,
                                      .startTime = "2024-03-05T08:00:00",
                                      .workOrderNumber = "999"});
    pipeline.cacheEditedRow(edit);
    // Fetched again with a new name and another day total, so these fields tell which side they
    // came from.
    const Row fresh = row("t1", {{"hours", 9.0}, {"dailyTotal", 9.0}, {"userName", "Renamed"}});
    merged = pipeline.mergeEditedFields(fresh);
    QCOMPARE(merged.workOrderNumber, "999");
    QCOMPARE(merged.activity->classificationCode, "PNT");
    QCOMPARE(merged.activity->classificationDescription, std::optional<QString>("Paint"));
    QCOMPARE(merged.activity->classificationId, "cls-2");
    QCOMPARE(merged.startTime, std::optional<QString>("2024-03-05T08:00:00"));
    QCOMPARE(merged.endTime, std::optional<QString>("2024-03-05T12:00:00"));
    QCOMPARE(merged.hours, 4.0);
    QVERIFY(merged.isEdited && merged.sent);
    QCOMPARE(merged.dailyTotal, 9.0); // totals are the server's until prepared
    QCOMPARE(merged.person->userName, std::optional<QString>("Renamed"));

    // The reset takes the edited flag off the entry but keeps the entry and its values.
    pipeline.resetEditedHighlights();
    QVERIFY(!pipeline.editedRow("t1")->isEdited);
    QCOMPARE(pipeline.editedRow("t1")->workOrderNumber, "999");
}

void TestWorkOrderTempTimePipeline::queuedFlagOverridesServer()
{
    WorkOrderTempTimePipeline pipeline;
    // 9 hours lie outside the automatic rule, so the mark seen below can come only from the queue.
    pipeline.syncSendQueue(row("t1", {{"hours", 9.0}, {"sent", true}}));
    QVERIFY(pipeline.toViewModel(row("t1", {{"hours", 9.0}, {"sent", false}})).sent);
    // Syncing an unmarked row takes its id out of the queue, unlike cacheEditedRow(), which queues
    // a row whatever its flag.
    pipeline.syncSendQueue(row("t1", {{"sent", false}}));
    QVERIFY(!pipeline.sendQueue().contains("t1"));
}

void TestWorkOrderTempTimePipeline::secondMergeLetsCachedFlagWin()
{
    // A row left unmarked by a send or Update Totals stays unmarked although it is
    // under 8 hours: the cached flag is applied again after the automatic rule.
    WorkOrderTempTimePipeline pipeline;
    // 5 hours is short enough for the rule to mark the row, which sets the rule against the cached
    // flag.
    pipeline.cacheEditedRow(row("t1", {{"hours", 5.0}, {"sent", false}}));
    const Row fetched = pipeline.toViewModel(row("t1", {{"hours", 5.0}}));
    QVERIFY(fetched.sent); // the rule marked it...
    // toViewModel() lets the rule have the last word, so its row still has to pass through here
    // for the cached flag to win.
    const QList<Row> prepared = pipeline.prepareForDisplay({fetched});
    QVERIFY(!prepared[0].sent); // ...and the cached entry took it back

    // So does a fetched page, prepared in one pass: unmarked, it is not sent.
    const QList<Row> page =
        pipeline.prepareBatch({entityOf(Json{{"tempTimeId", "t1"}, {"hours", 5.0}})}, false).prepared;
    // One call to prepareBatch() must give the same flag as the two calls above.
    QVERIFY(!page[0].sent);
}

void TestWorkOrderTempTimePipeline::queueAndEditedRowRules()
{
    // Two stores are at work, the cached rows and the queue: caching writes to both, while each
    // removal below touches only one.
    WorkOrderTempTimePipeline pipeline;
    // An edited row enters the queue whatever its flag.
    pipeline.cacheEditedRow(row("a", {{"sent", false}}));
    pipeline.cacheEditedRow(row("b", {{"sent", true}}));
    QCOMPARE(pipeline.sendQueue().size(), 2);
    pipeline.cacheEditedRow(row("a", {{"sent", true}})); // replaced, not added
    QCOMPARE(pipeline.sendQueue().size(), 2);
    QVERIFY(pipeline.sendQueue().find("a")->sent);

    pipeline.clearEditedRows({"a"});
    QVERIFY(!pipeline.editedRow("a"));
    QVERIFY(pipeline.sendQueue().contains("a")); // the queue is left alone
    pipeline.removeFromSendQueue({"a", "b"});
    QVERIFY(pipeline.sendQueue().isEmpty());
    // Leaving the queue does not discard the edit of b.
    QVERIFY(pipeline.editedRow("b"));
}

void TestWorkOrderTempTimePipeline::dailyTotals_data()
{
    QTest::addColumn<QList<Json>>("records");
    // Each expected text belongs to the row at the same place in the list, whatever the order of
    // the starts.
    QTest::addColumn<QStringList>("expected");

    // Rows made without a person get number 42, so they fall to one person.
    auto rec = [](const char *id, const char *start, double hours, const char *person = "42") {
        return Json{{"tempTimeId", id}, {"startTime", start}, {"hours", hours}, {"userNumber", person}};
    };
    // 4.26 + 3.5 = 7.76, rounded to 7.8. The row starting at 07:00 carries it although it is
    // second in the list.
    QTest::newRow("same person and day: the earlier row carries 7.8")
        << QList<Json>{rec("a", "2024-03-05T12:00:00Z", 4.26), rec("b", "2024-03-05T07:00:00Z", 3.5)}
        << QStringList{"0.00/0.00", "7.80/7.80"};
    QTest::newRow("equal starts: the later row in the list carries")
        << QList<Json>{rec("a", "2024-03-05T07:00:00Z", 2.0), rec("b", "2024-03-05T07:00:00Z", 3.0)}
        << QStringList{"0.00/0.00", "5.00/5.00"};
    // In Berlin these starts are 23:30 on 5 March and 00:30 on 6 March, and the local date
    // decides.
    QTest::newRow("23:30 and 00:30 local: two days on one UTC date")
        << QList<Json>{rec("a", "2024-03-05T22:30:00Z", 1.0), rec("b", "2024-03-05T23:30:00Z", 2.0)}
        << QStringList{"1.00/1.00", "2.00/2.00"};
    // The starts are 00:30 summer time and 23:30 winter time on 27 October, a day of 25 hours,
    // though their UTC dates differ.
    QTest::newRow("one local day across the autumn clock change")
        << QList<Json>{rec("a", "2024-10-26T22:30:00Z", 1.0), rec("b", "2024-10-27T22:30:00Z", 2.0)}
        << QStringList{"3.00/3.00", "0.00/0.00"};
    QTest::newRow("persons apart") << QList<Json>{rec("a", "2024-03-05T07:00:00Z", 1.0, "42"),
                                                  rec("b", "2024-03-05T08:00:00Z", 2.0, "43"),
                                                  rec("c", "2024-03-05T09:00:00Z", 4.0, "42")}
                                   << QStringList{"5.00/5.00", "2.00/2.00", "0.00/0.00"};
    {
        // The person is told by userNumber, so another name must not split the day.
        Json renamed = rec("b", "2024-03-05T08:00:00Z", 2.0);
        renamed["userName"] = "Ana R.";
        QTest::newRow("one person renamed between two rows: one day")
            << QList<Json>{rec("a", "2024-03-05T07:00:00Z", 1.0), renamed}
            << QStringList{"3.00/3.00", "0.00/0.00"};
    }
    {
        // Cut to whole seconds and taken before the test runs, so b does not start after the
        // current time that stands in for a's missing start. If both were equal, b would still
        // carry, being later in the list.
        const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
        QTest::newRow("no start time: counted on today")
            << QList<Json>{Json{{"tempTimeId", "a"}, {"startTime", nullptr}, {"hours", 1.0}},
                           rec("b", now.c_str(), 2.0)}
            << QStringList{"0.00/0.00", "3.00/3.00"}; // b started before "now"
    }
    QTest::newRow("server totals are replaced")
        << QList<Json>{Json{{"tempTimeId", "a"}, {"hours", 1.0}, {"dailyTotal", 9.0}, {"total", 40.0}}}
        << QStringList{"1.00/1.00"};
}

void TestWorkOrderTempTimePipeline::dailyTotals()
{
    QFETCH(QList<Json>, records);
    QFETCH(QStringList, expected);
    QList<Row> rows;
    for (const Json &fields : records)
        rows.append(row(QString::fromStdString(fields["tempTimeId"].get<std::string>()), fields));
    // The whole list is handed over at once, with no pipeline involved.
    const QList<Row> out = Row::withCalculatedTotals(rows);
    QCOMPARE(totals(out), expected);
    for (qsizetype i = 0; i < rows.size(); ++i)
        QCOMPARE(out[i].tempTimeId, rows[i].tempTimeId); // order kept
}

// A day's carrier may come on a later page than rows already given its total.
void TestWorkOrderTempTimePipeline::dailyTotalsPageByPage()
{
    QFETCH(QList<Json>, records);
    QFETCH(QStringList, expected);
    // In the first case a arrives alone with 4.26 hours and b, a page later, starts earlier: a has
    // to end at 0.00 and b at 7.80.
    const QList<Row> out = preparedPageByPage(records, false).prepared;
    QCOMPARE(totals(out), expected);
    for (qsizetype i = 0; i < records.size(); ++i)
        QCOMPARE(out[i].tempTimeId, QString::fromStdString(records[i]["tempTimeId"].get<std::string>()));
}

// Thousands of person-days, each of two rows in shuffled order, against the totals
// worked out per day by hand.
void TestWorkOrderTempTimePipeline::dailyTotalsOfManyPersonsAndDays()
{
    struct Expected
    {
        // -1 means that no row of the day has been seen yet.
        qsizetype carrier = -1;
        QString carrierStart;
        double sum = 0.0;
    };
    QList<std::pair<int, int>> personDays; // each twice
    // 120 persons times 40 days times 2 gives 9600 rows.
    for (int person = 0; person < 120; ++person) {
        for (int day = 0; day < 40; ++day)
            personDays << std::pair{person, day} << std::pair{person, day};
    }
    // The fixed seed gives the same order on each run of a build, so a failure can be repeated.
    std::shuffle(personDays.begin(), personDays.end(), std::mt19937(7));
    QList<Row> rows;
    QMap<std::pair<int, int>, Expected> days;
    for (qsizetype i = 0; i < personDays.size(); ++i) {
        const auto [person, day] = personDays[i];
        // Starts run from 06:00 to 14:00 UTC between 10 January and 18 February, which is 07:00 to
        // 15:00 in Berlin. The UTC date is therefore the local one too, and the day number can
        // serve as the key.
        const QString start =
            QDateTime(QDate(2024, 1, 10).addDays(day), QTime(6 + int(i % 9), 0), Qt::UTC).toString(Qt::ISODate);
        const double hours = 1.0 + double(i % 5);
        rows.append(row(QString::number(i), {{"startTime", start.toStdString()},
                                             {"hours", hours},
                                             {"userNumber", QString::number(person).toStdString()}}));
        Expected &expected = days[{person, day}];
        expected.sum += hours;
        // The earliest start carries; among equal ones the later row.
        if (expected.carrier < 0 || start <= expected.carrierStart) {
            // The starts are compared as texts, which sort as times because they share one format
            // with leading zeros. If rows 3 and 12 were of one day, both would start at 09:00 and
            // row 12 would carry 4 + 3 = 7 hours.
            expected.carrier = i;
            expected.carrierStart = start;
        }
    }
    const QList<Row> out = Row::withCalculatedTotals(rows);
    // Only carriers get a value, so a total left on the other row of a day is caught as well.
    QList<double> expectedTotals(rows.size(), 0.0);
    for (const Expected &day : std::as_const(days))
        expectedTotals[day.carrier] = Row::roundHoursDisplay(day.sum);
    for (qsizetype i = 0; i < out.size(); ++i) {
        QCOMPARE(out[i].dailyTotal, expectedTotals[i]);
        QCOMPARE(out[i].total, expectedTotals[i]);
    }
}

// Two lists prepared from one state, the second adopted once the first has changed
// the queue: its marks join the queue after the first list's, in the order its rows
// came, and an id queued unmarked before is marked where it stands.
void TestWorkOrderTempTimePipeline::aSecondListPreparedFromTheSameStateAddsItsMarks()
{
    WorkOrderTempTimePipeline pipeline;
    pipeline.cacheEditedRow(row("queued", {{"hours", 9.0}, {"sent", false}}));
    const Json shortDay{{"hours", 5.0}};
    const Json longDay{{"hours", 9.0}};
    // Both batches are prepared before either is adopted, so the second knows nothing of the mark
    // the first gives a.
    WorkOrderTempTimePipeline::Batch first = pipeline.prepareBatch(
        {entityOf(record("a", shortDay)), entityOf(record("b", longDay))}, false);
    // d is too long for a mark, queued and a have their places by the time this list is adopted,
    // and c and e are new.
    WorkOrderTempTimePipeline::Batch second = pipeline.prepareBatch(
        {entityOf(record("c", shortDay)), entityOf(record("queued", shortDay)), entityOf(record("d", longDay)),
         entityOf(record("e", shortDay)), entityOf(record("a", shortDay))},
        false);
    QVERIFY(pipeline.adopt(first));
    QVERIFY(pipeline.adopt(second));
    const SendMarks &queue = pipeline.sendQueue();
    // a appears once although both lists mark it, and queued stays in front, where caching put it.
    QCOMPARE(queue.ids(), (QStringList{"queued", "a", "c", "e"}));
    for (const char *id : {"queued", "a", "c", "e"})
        QVERIFY2(queue.find(QString(id))->sent, id);
}

void TestWorkOrderTempTimePipeline::sentListCountsTheRowsItDrops_data()
{
    QTest::addColumn<QList<Json>>("records");
    QTest::addColumn<QStringList>("expected");
    // All three records have 9 hours, so the automatic rule marks none and the sent flag alone
    // decides what is kept.
    const Json unsentEarly{{"tempTimeId", "a"}, {"startTime", "2024-03-05T07:00:00Z"}, {"hours", 9.0}};
    const Json sentLate{
        {"tempTimeId", "b"}, {"startTime", "2024-03-05T12:00:00Z"}, {"hours", 9.0}, {"sent", true}};
    const Json sentOther{
        {"tempTimeId", "c"}, {"startTime", "2024-03-06T07:00:00Z"}, {"hours", 9.0}, {"sent", true}};
    // a and b share 5 March, and a carries their total because it starts earlier. a is dropped, so
    // b shows 0.00 rather than its own 9.
    QTest::newRow("the dropped carrier comes first")
        << QList<Json>{unsentEarly, sentLate, sentOther} << QStringList{"0.00/0.00", "9.00/9.00"};
    // Here b is the only row of its day until a arrives on the next page, and it must still end at
    // 0.00.
    QTest::newRow("the dropped carrier comes after the kept row")
        << QList<Json>{sentLate, unsentEarly, sentOther} << QStringList{"0.00/0.00", "9.00/9.00"};
}

// The Sent list keeps only marked rows, but the day totals count every row.
void TestWorkOrderTempTimePipeline::sentListCountsTheRowsItDrops()
{
    QFETCH(QList<Json>, records);
    QFETCH(QStringList, expected);
    const QList<Row> out = preparedPageByPage(records, true).prepared;
    QCOMPARE(totals(out), expected);
    // The comparison above ends the test unless there are exactly two rows, so both indexes exist.
    QCOMPARE(out[0].tempTimeId, "b");
    QCOMPARE(out[1].tempTimeId, "c");
}

// Only the class declaration is needed here, so a test body may still follow.
QTEST_MAIN(TestWorkOrderTempTimePipeline)
// The rows of a list hold one copy of what their records repeat, across pages, and
// each keeps its own values: a name left out stays told apart from an empty one.
void TestWorkOrderTempTimePipeline::rowsShareWhatTheirRecordsRepeat()
{
    // t1 and t2 differ only in their id. t3 has an empty name and t4 a null one, the pair that
    // sharing could confuse.
    const QList<Json> records = {{{"tempTimeId", "t1"}},
                                 {{"tempTimeId", "t2"}},
                                 {{"tempTimeId", "t3"}, {"userName", ""}, {"workCentreCode", "WC2"}},
                                 {{"tempTimeId", "t4"}, {"userName", nullptr}, {"operationNumber", "30"}}};
    const QList<Row> rows = preparedPageByPage(records, false).prepared;
    QCOMPARE(rows.size(), 4);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Each record is read again on its own, giving the values its row must still have after
        // sharing.
        const WorkOrderTempTimeEntity fetched = entityOf(records[i]);
        QCOMPARE(*rows[i].person, *fetched.person);
        QCOMPARE(*rows[i].workCentre, *fetched.workCentre);
        QCOMPARE(*rows[i].activity, *fetched.activity);
        QCOMPARE(rows[i].workOrderNumber, fetched.workOrderNumber);
        QCOMPARE(rows[i].operationNumber, fetched.operationNumber);
    }
    // &* takes the address of the part a row points to, so these checks ask for the same object
    // and not merely an equal one.
    QCOMPARE(&*rows[1].person, &*rows[0].person);
    QCOMPARE(&*rows[1].workCentre, &*rows[0].workCentre);
    // t4 shares this with t1 across the pages between them; its null name and its operation number
    // lie outside the activity.
    QCOMPARE(&*rows[3].activity, &*rows[0].activity);
    // constData() gives the text's buffer, so equal pointers mean that both strings hold one copy.
    QCOMPARE(rows[2].operationNumber.constData(), rows[0].operationNumber.constData());

    // Sharing has to stop where a value differs, be it another code or an empty name against a
    // missing one.
    QVERIFY(&*rows[2].workCentre != &*rows[0].workCentre);
    QVERIFY(&*rows[2].person != &*rows[0].person);
    QVERIFY(&*rows[3].person != &*rows[2].person);
    QCOMPARE(rows[2].person->userName, std::optional<QString>(QString()));
    QCOMPARE(rows[3].person->userName, std::nullopt);
    QCOMPARE(rows[3].operationNumber, QString("30"));
}

#include "tst_work_order_temp_time_pipeline.moc"
