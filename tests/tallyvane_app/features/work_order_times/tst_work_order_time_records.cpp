/*
 * Follows a work-order time record from JSON to the screen: the model reads and writes it, the
 * entity fills in missing user fields, and the view model turns it into cell texts and decides
 * when two rows are the same. None of this needs a back end; the tests build values directly and
 * compare the results as text where the form matters. Tests that depend on local time set a named
 * zone for their own scope, so the results do not vary with the machine's zone. Two notions of
 * sameness are kept apart: equality by keys identifies a row, and sameContent tells whether it
 * would look different.
 */
#include "features/work_order_times/data/models/work_order_time_model.h"
#include "features/work_order_times/domain/entities/work_order_time_entity.h"
#include "features/work_order_times/presentation/view_models/work_order_time_view_model.h"
#include "support/test_fixtures.h"

#include <QTimeZone>
#include <QtTest>

// QTest stores column values in QVariant, so Json must be a known metatype before it can be used
// in addColumn and QFETCH.
Q_DECLARE_METATYPE(Json)

namespace {
// Puts the time and its kind of zone into one string, so a comparison fails when the clock reading
// is right but UTC and local were mixed up.
QString dateText(const std::optional<QDateTime> &value)
{
    if (!value)
        return QStringLiteral("absent");
    const char *zoneKind = value->timeSpec() == Qt::UTC         ? "UTC"
                           : value->timeSpec() == Qt::LocalTime ? "local"
                                                                : "other";
    return value->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz ")) + QLatin1String(zoneKind);
}

// A UTC time on 3 June 2024, when New York is four hours behind.
QDateTime at(int h, int m, int s = 0)
{
    return QDateTime(QDate(2024, 6, 3), QTime(h, m, s), Qt::UTC);
}
} // namespace

class TestWorkOrderTimeRecords : public QObject
{
    Q_OBJECT
private slots:
    void readsBothSpellingsOfEveryKey();
    void textKeysTakeAnyValue();
    void workOrderNumberDigit_data();
    void workOrderNumberDigit();
    void times_data();
    void times();
    void writesTwentyKeysInOrder();
    void entityFillsUserNumberAndId();
    void cellTexts_data();
    void cellTexts();
    void rowsEqualByIdOperationAndWorkOrder();
    void sameContentFollowsTheShownTimes_data();
    void sameContentFollowsTheShownTimes();
};

// Also shows that the written form uses only the small-letter keys, whichever spelling was read.
// The "Centre" in WorkCentreCode differs from the "Center" of its neighbours and is part of the
// key.
void TestWorkOrderTimeRecords::readsBothSpellingsOfEveryKey()
{
    // Only capitalised keys: every field is still read.
    const Json capital = {{"TimeId", "t-1"},
                          {"OperationNumber", "0010"},
                          {"WorkOrderId", "wo-1"},
                          {"UserName", "ann"},
                          {"WorkOrderNumber", "WO-5"},
                          {"WorkOrderNumberDigit", 5},
                          {"WorkOrderDescription", "Pump"},
                          {"UserNumber", "T1"},
                          {"UserId", "u-1"},
                          {"ClassificationId", "c-1"},
                          {"ClassificationCode", "LAB"},
                          {"ClassificationDescription", "Labour"},
                          {"WorkCenterId", "wc-1"},
                          {"WorkCentreCode", "WC"},
                          {"WorkCenterName", "Shop"},
                          {"WorkCenterDescription", "Main"},
                          {"StartTime", "2024-06-03T08:00:00.000Z"},
                          {"EndTime", "2024-06-03T16:00:00.000Z"},
                          {"BatchNumber", "B1"},
                          {"BatchId", "b-1"}};
    const WorkOrderTimeModel m = WorkOrderTimeModel::fromJson(capital);

    // Derives the expected output from the input by lowering just the first letter: "WorkOrderId"
    // becomes "workOrderId".
    Json camel = Json::object();
    for (const auto &[key, value] : capital.items()) {
        std::string k = key;
        // tolower is undefined for negative char values, hence the step through unsigned char.
        k[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(k[0])));
        camel[k] = value;
    }
    QCOMPARE(m.toJson(), camel);

    // A null camel-case value falls back to the capitalised key; the camel one wins otherwise.
    const WorkOrderTimeModel both = WorkOrderTimeModel::fromJson(
        Json{{"timeId", nullptr}, {"TimeId", "T"}, {"userName", "a"}, {"UserName", "B"}});
    QCOMPARE(both.timeId, std::optional<QString>(QStringLiteral("T")));
    QCOMPARE(both.userName, QStringLiteral("a"));

    // Absent keys: "" for the texts that always exist, absent for the others.
    const WorkOrderTimeModel bare = WorkOrderTimeModel::fromJson(Json::object());
    QCOMPARE(QString::fromStdString(bare.toJson().dump()),
             QStringLiteral(R"({"timeId":null,"operationNumber":"","workOrderId":"","userName":"",)"
                            R"("workOrderNumber":"","workOrderNumberDigit":null,"workOrderDescription":null,)"
                            R"("userNumber":null,"userId":null,"classificationId":"","classificationCode":"",)"
                            R"("classificationDescription":null,"workCenterId":"","workCentreCode":"",)"
                            R"("workCenterName":"","workCenterDescription":null,"startTime":null,)"
                            R"("endTime":null,"batchNumber":null,"batchId":null})"));
}

// Text fields convert numbers and booleans to their written form instead of refusing them: 42
// becomes "42" and true becomes "true". The leniency stops at the record itself, which must be an
// object.
void TestWorkOrderTimeRecords::textKeysTakeAnyValue()
{
    const WorkOrderTimeModel m = WorkOrderTimeModel::fromJson(
        Json{{"timeId", 42}, {"operationNumber", 10}, {"userNumber", 7.5}, {"batchId", true}});
    QCOMPARE(m.timeId, std::optional<QString>(QStringLiteral("42")));
    QCOMPARE(m.operationNumber, QStringLiteral("10"));
    QCOMPARE(m.userNumber, std::optional<QString>(QStringLiteral("7.5")));
    QCOMPARE(m.batchId, std::optional<QString>(QStringLiteral("true")));
    QVERIFY_THROWS_EXCEPTION(JsonError, WorkOrderTimeModel::fromJson(Json::array()));
}

// Unlike the text fields, this one converts nothing. The JSON type decides and not the value, so
// 2.0 is refused although it has no fraction, and so is the text "12". Null is allowed and means
// absent.
void TestWorkOrderTimeRecords::workOrderNumberDigit_data()
{
    QTest::addColumn<Json>("value");
    QTest::addColumn<QString>("read"); // "throws" when the record fails

    QTest::newRow("whole") << Json(12) << "12";
    QTest::newRow("negative") << Json(-3) << "-3";
    QTest::newRow("null") << Json(nullptr) << "absent";
    QTest::newRow("decimal") << Json(1.5) << "throws";
    QTest::newRow("decimal without fraction") << Json(2.0) << "throws";
    QTest::newRow("text") << Json("12") << "throws";
}

// A failure to read and an absent value are separate outcomes. The exception is turned into the
// word "throws" so that both fit one column.
void TestWorkOrderTimeRecords::workOrderNumberDigit()
{
    QFETCH(Json, value);
    QFETCH(QString, read);
    try {
        const auto digit =
            WorkOrderTimeModel::fromJson(Json{{"workOrderNumberDigit", value}}).workOrderNumberDigit;
        // QString::number keeps the sign, so -3 is compared as "-3".
        QCOMPARE(digit ? QString::number(*digit) : QStringLiteral("absent"), read);
    } catch (const JsonError &) {
        QCOMPARE(QStringLiteral("throws"), read);
    }
}

// Each row gives the reading and the text written back. The zone's kind survives the round trip:
// UTC keeps its Z and a local time stays without one, while an offset is normalised to UTC and
// cannot be recovered.
void TestWorkOrderTimeRecords::times_data()
{
    QTest::addColumn<Json>("value");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("written");

    QTest::newRow("UTC stays UTC") << Json("2024-06-03T08:15:30.250Z") << "2024-06-03 08:15:30.250 UTC"
                                   << "2024-06-03T08:15:30.250Z";
    QTest::newRow("no zone is local, not shifted")
        << Json("2024-06-03T08:15:30") << "2024-06-03 08:15:30.000 local"
        << "2024-06-03T08:15:30.000";
    // 10:15:30 less the two hours of its offset is 08:15:30 UTC.
    QTest::newRow("offset becomes its UTC instant")
        << Json("2024-06-03T10:15:30+02:00") << "2024-06-03 08:15:30.000 UTC"
        << "2024-06-03T08:15:30.000Z";
    // A negative offset is added back: 03:45:30 plus 4 h 30 min is again 08:15:30 UTC.
    QTest::newRow("negative offset with minutes")
        << Json("2024-06-03T03:45:30-04:30") << "2024-06-03 08:15:30.000 UTC"
        << "2024-06-03T08:15:30.000Z";
    // .123456 is read as .123, so writing the record back loses the last three digits.
    QTest::newRow("microseconds are cut to milliseconds")
        << Json("2024-06-03T08:15:30.123456Z") << "2024-06-03 08:15:30.123 UTC"
        << "2024-06-03T08:15:30.123Z";
    // A date without a time means midnight on the local clock.
    QTest::newRow("space and date only") << Json("2024-06-03") << "2024-06-03 00:00:00.000 local"
                                         << "2024-06-03T00:00:00.000";
    // An unreadable time does not fail the record as a bad digit does; it becomes absent and is
    // written as null.
    QTest::newRow("not a date") << Json("yesterday") << "absent"
                                << "null";
    QTest::newRow("no such day") << Json("2024-02-30T08:00:00Z") << "absent"
                                 << "null";
    // A number is not taken as seconds since the epoch; only text can give a time.
    QTest::newRow("number") << Json(1717400000) << "absent"
                            << "null";
    QTest::newRow("empty") << Json("") << "absent"
                           << "null";
}

void TestWorkOrderTimeRecords::times()
{
    QFETCH(Json, value);
    QFETCH(QString, read);
    QFETCH(QString, written);
    // New York is four hours off UTC on this date, so a wrong conversion of a local value would
    // change the expected text.
    ScopedTimeZone zone("America/New_York");

    const WorkOrderTimeModel m = WorkOrderTimeModel::fromJson(Json{{"startTime", value}});
    QCOMPARE(dateText(m.startTime), read);
    const Json out = m.toJson()["startTime"];
    // The null case is handled apart because an absent time has no text to convert.
    QCOMPARE(out.is_null() ? QStringLiteral("null") : JsonX::toQString(out), written);
}

// Compares dumps and not objects, so both the order and the presence of all twenty keys are
// checked.
void TestWorkOrderTimeRecords::writesTwentyKeysInOrder()
{
    const Json in = {{"timeId", "t"},
                     {"operationNumber", "o"},
                     {"workOrderId", "w"},
                     {"userName", "u"},
                     {"workOrderNumber", "n"},
                     {"workOrderNumberDigit", 1},
                     {"workOrderDescription", "d"},
                     {"userNumber", "un"},
                     {"userId", "ui"},
                     {"classificationId", "ci"},
                     {"classificationCode", "cc"},
                     {"classificationDescription", "cd"},
                     {"workCenterId", "wi"},
                     {"workCentreCode", "wcc"},
                     {"workCenterName", "wn"},
                     {"workCenterDescription", "wd"},
                     {"startTime", "2024-06-03T08:00:00.000Z"},
                     {"endTime", "2024-06-03T09:00:00.000Z"},
                     {"batchNumber", "bn"},
                     {"batchId", "bi"}};
    // Read from a shuffled object: the written order is the record's, not the reply's.
    std::vector<std::pair<std::string, Json>> pairs;
    // The pairs are copied out first so that they can be walked backwards and inserted again in
    // reverse.
    for (const auto &[key, value] : in.items())
        pairs.emplace_back(key, value);
    Json shuffled = Json::object();
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
        shuffled[it->first] = it->second;
    // Confirms that the input starts with the record's last key, whereas the output has to start
    // with "timeId".
    QCOMPARE(shuffled.begin().key(), std::string("batchId"));
    QCOMPARE(QString::fromStdString(WorkOrderTimeModel::fromJson(shuffled).toJson().dump()),
             QString::fromStdString(in.dump()));
}

// The entity's user number and id are plain strings, so a missing value becomes "". The other
// optional fields checked here stay absent, so a caller can still tell a missing id from an empty
// one.
void TestWorkOrderTimeRecords::entityFillsUserNumberAndId()
{
    const auto absent = WorkOrderTimeEntity::fromModel(WorkOrderTimeModel::fromJson(Json{{"userName", "ann"}}));
    QCOMPARE(absent.userNumber, QString(""));
    QCOMPARE(absent.userId, QString(""));
    QVERIFY(!absent.timeId);
    QVERIFY(!absent.workOrderDescription);

    const auto given = WorkOrderTimeEntity::fromModel(
        WorkOrderTimeModel::fromJson(Json{{"userNumber", "T9"}, {"userId", "u-9"}, {"batchId", "b"}}));
    QCOMPARE(given.userNumber, QStringLiteral("T9"));
    QCOMPARE(given.userId, QStringLiteral("u-9"));
    QCOMPARE(given.batchId, std::optional<QString>(QStringLiteral("b")));
}

// The hours come from the elapsed instants, cut to whole minutes and then shown with one decimal.
// The start and end texts come from the local clock, without seconds. A missing time shows a dash
// and makes the hours 0.0.
void TestWorkOrderTimeRecords::cellTexts_data()
{
    QTest::addColumn<std::optional<QDateTime>>("start");
    QTest::addColumn<std::optional<QDateTime>>("end");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("endText");
    QTest::addColumn<QString>("hours");

    const std::optional<QDateTime> none;
    // The service's UTC on New York's clock (UTC-4 in June).
    QTest::newRow("7 h 30") << std::optional(at(12, 0)) << std::optional(at(19, 30)) << "03 Jun 2024\n08:00"
                            << "03 Jun 2024\n15:30"
                            << "7.5";
    // 7:59:50 counts as 479 minutes, and 479 / 60 = 7.98 shows as "8.0". The end text is cut to
    // 15:59 and not rounded up to 16:00.
    QTest::newRow("whole minutes only: 7:59:50 is 8.0")
        << std::optional(at(12, 0)) << std::optional(at(19, 59, 50)) << "03 Jun 2024\n08:00"
        << "03 Jun 2024\n15:59"
        << "8.0";
    QTest::newRow("no end") << std::optional(at(12, 0)) << none << "03 Jun 2024\n08:00" << QStringLiteral("\u2014")
                            << "0.0";
    QTest::newRow("no start") << none << std::optional(at(12, 0)) << QStringLiteral("\u2014")
                              << "03 Jun 2024\n08:00"
                              << "0.0";
    // The difference keeps its sign: 14:00 to 12:30 is -90 minutes, or -1.5 hours.
    QTest::newRow("end before start") << std::optional(at(14, 0)) << std::optional(at(12, 30))
                                      << "03 Jun 2024\n10:00"
                                      << "03 Jun 2024\n08:30"
                                      << "-1.5";
    // Thirty seconds backwards is zero whole minutes. Dividing the seconds directly could give a
    // small negative number that prints as "-0.0".
    QTest::newRow("under a minute backwards is 0.0")
        << std::optional(at(14, 0, 30)) << std::optional(at(14, 0)) << "03 Jun 2024\n10:00"
        << "03 Jun 2024\n10:00"
        << "0.0";
    // 02:00 UTC is 22:00 on the day before in New York, so the date shown changes along with the
    // hour.
    QTest::newRow("the day changes on the local clock")
        << std::optional(at(2, 0)) << std::optional(at(5, 0)) << "02 Jun 2024\n22:00"
        << "03 Jun 2024\n01:00"
        << "3.0";
    // Local and UTC instants: the real elapsed time, both on the local clock.
    QTest::newRow("mixed zones") << std::optional(QDateTime(QDate(2024, 6, 3), QTime(8, 0), Qt::LocalTime))
                                 << std::optional(at(14, 0)) << "03 Jun 2024\n08:00"
                                 << "03 Jun 2024\n10:00"
                                 << "2.0";
}

void TestWorkOrderTimeRecords::cellTexts()
{
    QFETCH(std::optional<QDateTime>, start);
    QFETCH(std::optional<QDateTime>, end);
    QFETCH(QString, startText);
    QFETCH(QString, endText);
    QFETCH(QString, hours);
    // Must be in force while the texts are formatted, since that is when the instants are put on
    // the local clock. In the mixed row, 08:00 local is 12:00 UTC, two hours before 14:00 UTC.
    ScopedTimeZone zone("America/New_York");

    WorkOrderTimeViewModel row;
    row.startTime = start;
    row.endTime = end;
    QCOMPARE(row.formattedStart(), startText);
    QCOMPARE(row.formattedEnd(), endText);
    QCOMPARE(row.formattedHours(), hours);
}

// The time id, operation number and work order id identify a row. Other fields may change without
// making it a different row, which lets a list match a refreshed record to the one it already
// shows.
void TestWorkOrderTimeRecords::rowsEqualByIdOperationAndWorkOrder()
{
    WorkOrderTimeEntity entity;
    entity.timeId = QStringLiteral("t-1");
    entity.operationNumber = QStringLiteral("0010");
    entity.workOrderId = QStringLiteral("wo-1");
    entity.userName = QStringLiteral("ann");
    entity.workCenterName = QStringLiteral("Shop");
    entity.classificationDescription = QStringLiteral("Labour");
    const WorkOrderTimeViewModel a = WorkOrderTimeViewModel::fromEntity(entity);
    QCOMPARE(a.userName, QStringLiteral("ann"));
    QCOMPARE(a.classificationDescription, std::optional<QString>(QStringLiteral("Labour")));

    WorkOrderTimeViewModel b = a;
    b.userName = QStringLiteral("bob");
    b.startTime = at(1, 0);
    QVERIFY(a == b);
    // Equal rows must hash alike, or a hash lookup would miss a row whose name or times had
    // changed.
    QCOMPARE(qHash(a), qHash(b));

    WorkOrderTimeViewModel c = a;
    c.operationNumber = QStringLiteral("0020");
    QVERIFY(!(a == c));
    // Dropping the id alone breaks equality, so an absent id does not match a present one.
    entity.timeId = std::nullopt;
    QVERIFY(!(a == WorkOrderTimeViewModel::fromEntity(entity)));
}

// A list keeps a shown row while sameContent holds, so it must fail exactly when a
// time would show another text: the same instant sent in another form shows the same.
void TestWorkOrderTimeRecords::sameContentFollowsTheShownTimes_data()
{
    QTest::addColumn<QDateTime>("shown");
    QTest::addColumn<QDateTime>("sentAgain");
    QTest::addColumn<bool>("sameText");
    // The reference instant. The test's zone is ten hours ahead of UTC, so 20:00 there is the same
    // instant, while 10:00 there is midnight UTC and shows as another time.
    const QDateTime utc(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC);
    QTest::newRow("the instant as local time")
        << utc << QDateTime(QDate(2024, 3, 5), QTime(20, 0), Qt::LocalTime) << true;
    // 10:00 UTC is written as 05:00 at this offset; the fields differ but the instant does not.
    QTest::newRow("the instant at an offset") << utc << utc.toOffsetFromUtc(-5 * 3600) << true;
    QTest::newRow("the clock time as local time")
        << utc << QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::LocalTime) << false;
    QTest::newRow("a minute later") << utc << utc.addSecs(60) << false;
}

void TestWorkOrderTimeRecords::sameContentFollowsTheShownTimes()
{
    QFETCH(QDateTime, shown);
    QFETCH(QDateTime, sentAgain);
    QFETCH(bool, sameText);
    // Brisbane keeps UTC+10 all year, so the local times in the rows need no allowance for summer
    // time.
    ScopedTimeZone zone("Australia/Brisbane");
    WorkOrderTimeViewModel a;
    a.timeId = QStringLiteral("t-1");
    WorkOrderTimeViewModel b = a;
    // The id is set before copying and the times after it, so the two rows differ in nothing but
    // their times.
    a.startTime = a.endTime = shown;
    b.startTime = b.endTime = sentAgain;
    // Checks the row's own claim against the formatted texts first. That ties sameContent to what
    // is really displayed and not just to the expected flag.
    QCOMPARE(a.formattedStart() == b.formattedStart() && a.formattedEnd() == b.formattedEnd(), sameText);
    QCOMPARE(a.sameContent(b), sameText);
}

QTEST_MAIN(TestWorkOrderTimeRecords)
#include "tst_work_order_time_records.moc"
