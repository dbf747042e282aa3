/*
 * Runs the work order temp time records and the raw clock scans through reading, display and
 * transport, and compares the results with fixed expectations. Display checks build a row from
 * JSON through model, entity and view model, while transport checks send repository calls through
 * the real remote data source to a scripted backend and then inspect the recorded requests. Most
 * checks are table driven: a _data function lists the rows, and the function of the same name runs
 * once for each row. Every run starts with Europe/Berlin as the time zone and a new backend, and
 * the expected clock texts and elapsed hours depend on that zone unless a check sets another one.
 */
#include "core/clients/api_client.h"
#include "core/utils/date_time_helper.h"
#include "core/utils/service_locator.h"
#include "features/work_order_temp_times/data/data_sources/work_order_temp_time_remote_data_source_impl.h"
#include "features/work_order_temp_times/data/models/raw_time_model.h"
#include "features/work_order_temp_times/data/models/update_work_order_temp_time_request_model.h"
#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"
#include "features/work_order_temp_times/data/repositories/work_order_temp_time_repository_impl.h"
#include "features/work_order_temp_times/domain/entities/raw_time_entity.h"
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_entity.h"
#include "features/work_order_temp_times/presentation/view_models/raw_time_view_model.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"
#include "support/backend_fixture.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"
#include "temp_time_test_support.h"

#include <QtTest>

using namespace TempTimeTest;
// Registers Json with the meta type system so that table columns can hold it: addColumn and QFETCH
// pass values through QVariant.
Q_DECLARE_METATYPE(Json)

namespace {
// Keeps a missing value apart from an empty one: nullopt becomes "<null>" while an empty string
// stays "". Comparisons of the resulting texts can therefore tell the two cases apart.
QString show(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("<null>");
}

// One field of a parsed record as text, for compact tables.
QString fieldOf(const WorkOrderTempTimeModel &m, const QString &field)
{
    // Numbers are printed with two decimals, so an expectation has to be written the same way: a
    // JSON 8 is expected as "8.00".
    if (field == "hours")
        return QString::number(m.hours, 'f', 2);
    if (field == "total")
        return QString::number(m.total, 'f', 2);
    if (field == "dailyTotal")
        return QString::number(m.dailyTotal, 'f', 2);
    if (field == "sent")
        return m.sent ? "true" : "false";
    if (field == "converted")
        return m.converted ? "true" : "false";
    if (field == "sendTime")
        return show(m.sendTime);
    if (field == "userName")
        return show(m.person->userName);
    if (field == "operationNumber")
        return m.operationNumber;
    if (field == "workOrderNumberDigit")
        return QString::number(m.workOrderNumberDigit);
    // A field name that is missing from the chain gives this marker, so a misspelt name in a table
    // row fails its comparison instead of passing unnoticed.
    return QStringLiteral("<unknown field>");
}

// Builds a display row the long way, from record() JSON through model and entity, so the reading
// rules apply to the overrides too. An override that breaks those rules throws here. The default
// id "t1" is also an expected value: personKey falls back to it when a record has nothing else to
// identify its person.
WorkOrderTempTimeViewModel rowOf(const Json &overrides = Json::object(), const QString &id = "t1")
{
    return WorkOrderTempTimeViewModel::fromEntity(
        WorkOrderTempTimeEntity::fromModel(WorkOrderTempTimeModel::fromJson(record(id, overrides))));
}

// The texts a row keeps of its person, work centre and activity, in the wire's order.
QStringList groupTexts(const WorkOrderTempTimeViewModel &row)
{
    // The three groups are held through pointers and dereferenced without a check, so the row must
    // own all of them even when their texts are null.
    const TempTimePerson &p = *row.person;
    const TempTimeWorkCentre &w = *row.workCentre;
    const TempTimeActivity &a = *row.activity;
    return {p.userId,
            show(p.userName),
            show(p.userNumber),
            a.classificationId,
            a.classificationCode,
            show(a.classificationDescription),
            w.workCenterId,
            w.workCentreCode,
            w.workCenterName,
            show(w.workCenterDescription)};
}

// Reads straight from the JSON the ten texts that groupTexts takes from a row. Both lists must
// keep the same order, because they are compared position by position.
QStringList wireTexts(const Json &json)
{
    QStringList out;
    // Each of these keys must be present in the object, if need be with a null value: access
    // through a const Json does not insert a missing key.
    for (const char *key : {"userId", "userName", "userNumber", "classificationId", "classificationCode",
                            "classificationDescription", "workCenterId", "workCentreCode", "workCenterName",
                            "workCenterDescription"}) {
        // Null is tested first because get<std::string>() throws on a JSON null. The marker
        // matches the one show() uses.
        out << (json[key].is_null() ? QStringLiteral("<null>")
                                    : QString::fromStdString(json[key].get<std::string>()));
    }
    return out;
}

// Converts to whatever zone is in force at the time of the call, so it belongs in a test body,
// after init() has set the zone. With Berlin in force, "2024-03-05T10:00:00Z" becomes 11:00.
QDateTime local(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODate).toLocalTime();
}
} // namespace

// Qt Test finds the private slots by name and calls init() and cleanup() around each table row as
// well as around each plain test. The _data functions run before init(), so they cannot rely on
// the Berlin zone or on m_env.
class TestWorkOrderTempTimeRecords : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void modelReading_data();
    void modelReading();
    void recordFormsCarryEveryField();
    void copyWithChangesOnlyItsTwelveFields();
    void groupTextsStayTheRecordsOwn_data();
    void groupTextsStayTheRecordsOwn();
    void personKey_data();
    void personKey();
    void effectiveOperationNumber_data();
    void effectiveOperationNumber();
    void hoursBetween_data();
    void hoursBetween();
    void roundHoursDisplay_data();
    void roundHoursDisplay();
    void formattedTimes();
    void defaultEndTime();
    void updateRequestBody();

    void dataSourceRequestsAndPages();
    void failedRequestsRaise();
    void bulkUpdateAnswers_data();
    void bulkUpdateAnswers();

    void rawTimeReading_data();
    void rawTimeReading();
    void rawTimeRequests();
    void rawTimeEqualityFollowsTheShownTime_data();
    void rawTimeEqualityFollowsTheShownTime();

private:
    // Needs m_env, so it can be called from a test body but not from a _data function.
    std::shared_ptr<WorkOrderTempTimeRepositoryImpl> repository();

    std::unique_ptr<ScopedTimeZone> m_tz;
    // Declared before m_env, which is constructed with it, so that the locator outlives the
    // fixture if the members are destroyed without a cleanup().
    ServiceLocator m_sl;
    std::unique_ptr<BackendFixture> m_env;
};

// The zone is set before the fixture is built, so anything the fixture does already sees Berlin
// time: UTC+1 in winter and UTC+2 in summer.
void TestWorkOrderTempTimeRecords::init()
{
    m_tz = std::make_unique<ScopedTimeZone>("Europe/Berlin");
    m_env = std::make_unique<BackendFixture>(m_sl);
}

// Takes things down in the reverse order of init(), so the fixture is gone before the time zone is
// restored.
void TestWorkOrderTempTimeRecords::cleanup()
{
    m_env.reset();
    m_tz.reset();
}

// Each call makes a new repository over a new data source, but both talk to the client of the
// current fixture. Scripted answers and recorded requests are therefore shared by all repositories
// made within one test.
std::shared_ptr<WorkOrderTempTimeRepositoryImpl> TestWorkOrderTempTimeRecords::repository()
{
    return std::make_shared<WorkOrderTempTimeRepositoryImpl>(
        std::make_shared<WorkOrderTempTimeRemoteDataSourceImpl>(m_env->apiClient()));
}

// Each row changes a standard record and names the one field to look at. Two kinds of missing have
// to be told apart here: a real JSON null in the changes removes the key, while the text "null"
// puts a JSON null in its place.
void TestWorkOrderTempTimeRecords::modelReading_data()
{
    QTest::addColumn<Json>("changes"); // null values erase the key
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected"); // "<fails>" when the parse must throw

    const Json absent = nullptr;
    QTest::newRow("hours absent") << Json{{"hours", absent}} << "hours"
                                  << "0.00";
    QTest::newRow("total absent") << Json{{"total", absent}} << "total"
                                  << "0.00";
    QTest::newRow("daily total absent") << Json{{"dailyTotal", absent}} << "dailyTotal"
                                        << "0.00";
    // An integer is accepted for a real-valued field, whereas the text "8" further down is
    // refused.
    QTest::newRow("integer hours") << Json{{"hours", 8}} << "hours"
                                   << "8.00";
    // The capitalised key is read when the usual one is absent. Dropping this fallback would lose
    // the send time of records spelled that way.
    QTest::newRow("SendTime when sendTime absent")
        << Json{{"sendTime", absent}, {"SendTime", "2024-03-05T10:00:00Z"}} << "sendTime"
        << "2024-03-05T10:00:00Z";
    QTest::newRow("sendTime of blanks is null") << Json{{"sendTime", "   "}} << "sendTime"
                                                << "<null>";
    QTest::newRow("sendTime trimmed") << Json{{"sendTime", " 2024-03-05 "}} << "sendTime"
                                      << "2024-03-05";
    // sendTime is read leniently: a number becomes its text, and surrounding blanks are cut.
    // operationNumber has no such leniency, and the number 20 makes the parse throw.
    QTest::newRow("sendTime number as text") << Json{{"sendTime", 17}} << "sendTime"
                                             << "17";
    QTest::newRow("converted null") << Json{{"converted", "null"}} << "converted"
                                    << "false";
    QTest::newRow("sent absent") << Json{{"sent", absent}} << "sent"
                                 << "false";
    QTest::newRow("nullable text null") << Json{{"userName", "null"}} << "userName"
                                        << "<null>";
    // Null reads differently by field: userName stays null, while operationNumber becomes an empty
    // string. Code that uses operationNumber therefore checks for blank text and not for a missing
    // value.
    QTest::newRow("text null is empty") << Json{{"operationNumber", "null"}} << "operationNumber"
                                        << "";
    QTest::newRow("text of wrong type") << Json{{"operationNumber", 20}} << "operationNumber"
                                        << "<fails>";
    // A fraction in this integer field is an error and is not cut to 1. The raw scans treat their
    // own digit field differently and turn 3.7 into 3.
    QTest::newRow("digit as real") << Json{{"workOrderNumberDigit", 1.5}} << "workOrderNumberDigit"
                                   << "<fails>";
    QTest::newRow("hours as text") << Json{{"hours", "8"}} << "hours"
                                   << "<fails>";
    QTest::newRow("sent as text") << Json{{"sent", "true"}} << "sent"
                                  << "<fails>";
}

void TestWorkOrderTempTimeRecords::modelReading()
{
    QFETCH(Json, changes);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    Json json = record("t1");
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // Removal is tested first. The text "null" can stand for a JSON null because no row needs
        // that word as an actual value.
        if (it.value().is_null())
            json.erase(it.key());
        else if (it.value() == "null")
            json[it.key()] = nullptr;
        else
            json[it.key()] = it.value();
    }
    // Rows that must throw end here, since they leave no model whose field could be compared.
    if (expected == "<fails>") {
        QVERIFY_THROWS_EXCEPTION(JsonError, WorkOrderTempTimeModel::fromJson(json));
        return;
    }
    QCOMPARE(fieldOf(WorkOrderTempTimeModel::fromJson(json), field), expected);
}

// Follows one record through all three forms, so a field dropped in either conversion shows up as
// a default value in the row.
void TestWorkOrderTempTimeRecords::recordFormsCarryEveryField()
{
    // The overrides differ from the usual defaults, such as true for the flags and 7.5 for the
    // totals, so a field that was not carried over cannot match by chance. The other expected
    // values come from record() itself.
    const Json json = record("t9", {{"workCenterDescription", "Hall A"},
                                    {"sendTime", "2024-03-06T08:00:00Z"},
                                    {"converted", true},
                                    {"sent", true},
                                    {"total", 7.5},
                                    {"dailyTotal", 7.5}});
    const auto row = WorkOrderTempTimeViewModel::fromEntity(
        WorkOrderTempTimeEntity::fromModel(WorkOrderTempTimeModel::fromJson(json)));
    QCOMPARE(row.tempTimeId, "t9");
    QCOMPARE(row.person->userId, "user-1");
    QCOMPARE(row.person->userNumber, std::optional<QString>("42"));
    QCOMPARE(row.workOrderNumberDigit, 12345);
    QCOMPARE(row.operatorNumberDigit, 7);
    QCOMPARE(row.workCentre->workCentreCode, "WC1");
    QCOMPARE(row.workCentre->workCenterDescription, std::optional<QString>("Hall A"));
    QCOMPARE(row.startRecordId, std::optional<QString>("sr-1"));
    QCOMPARE(row.endReaderId, std::optional<QString>("rd-1"));
    QCOMPARE(row.total, 7.5);
    QCOMPARE(row.dailyTotal, 7.5);
    QVERIFY(row.sent);
    QVERIFY(row.converted);
    QCOMPARE(row.sendTime, std::optional<QString>("2024-03-06T08:00:00Z"));
    // These two flags describe what happened to the row after loading, so a row made from a record
    // starts with both off.
    QVERIFY(!row.isEdited);
    QVERIFY(!row.endTimeAutoFilled);
}

// copyWith takes a set of optional changes: a field left out keeps its value, and a field that is
// given replaces it, even when the new value is false.
void TestWorkOrderTempTimeRecords::copyWithChangesOnlyItsTwelveFields()
{
    // The row starts with sent set, so that .sent = false is a visible change and cannot be
    // mistaken for a field that was left out.
    const auto row = rowOf({{"sent", true}});
    QCOMPARE(row.copyWith(), row);
    QVERIFY(!row.copyWith({.sent = false}).sent);

    // Designated initialisers must follow the order in which the members are declared, so a new
    // field has to be inserted here at its declared position.
    const auto changed = row.copyWith({.classificationCode = "PNT",
                                       .classificationDescription = "Paint",
                                       .classificationId = "cls-2",
                                       .dailyTotal = 3.0,
                                       .endTime = "2024-03-05T12:00:00",
                                       .endTimeAutoFilled = true,
                                       .hours = 5.0,
                                       .isEdited = true,
                                       .sent = false,
                                       .startTime = "2024-03-05T07:00:00",
                                       .total = 3.0,
                                       .workOrderNumber = "999"});
    QCOMPARE(changed.activity->classificationCode, "PNT");
    QCOMPARE(changed.activity->classificationDescription, std::optional<QString>("Paint"));
    QCOMPARE(changed.endTime, std::optional<QString>("2024-03-05T12:00:00"));
    QCOMPARE(changed.workOrderNumber, "999");
    QVERIFY(changed.isEdited && changed.endTimeAutoFilled && !changed.sent);
    // Everything else is copied.
    QCOMPARE(changed.tempTimeId, row.tempTimeId);
    // Person and send time are not among the changes, so they come from the source row even though
    // activity and times were replaced.
    QCOMPARE(changed.person->userName, row.person->userName);
    QCOMPARE(changed.sendTime, row.sendTime);

    // No copy clears an end time.
    QCOMPARE(changed.copyWith({.endTime = std::nullopt}).endTime, changed.endTime);
}

// Besides the changed text, each row gives the key the changed record must group under. The user
// number decides while it is present, so a new name or even a new user id leaves the key at "42".
void TestWorkOrderTempTimeRecords::groupTextsStayTheRecordsOwn_data()
{
    QTest::addColumn<Json>("changed");
    QTest::addColumn<QString>("personKey");
    QTest::newRow("renamed") << Json{{"userName", "Ana R."}} << "42";
    QTest::newRow("user name null") << Json{{"userName", nullptr}} << "42";
    // An empty name must stay empty and not turn into null. The row before it covers null, and the
    // two compare as different texts.
    QTest::newRow("user name empty") << Json{{"userName", ""}} << "42";
    QTest::newRow("other user number") << Json{{"userNumber", "43"}} << "43";
    // Without a user number the key falls back to the user id, which is "user-1" in the standard
    // record.
    QTest::newRow("user number null") << Json{{"userNumber", nullptr}} << "user-1";
    QTest::newRow("other user id") << Json{{"userId", "user-2"}} << "42";
    QTest::newRow("other activity code") << Json{{"classificationCode", "PNT"}} << "42";
    QTest::newRow("activity described otherwise") << Json{{"classificationDescription", "Fitting"}} << "42";
    QTest::newRow("activity description null") << Json{{"classificationDescription", nullptr}} << "42";
    QTest::newRow("other work centre code") << Json{{"workCentreCode", "WC2"}} << "42";
    QTest::newRow("other work centre name") << Json{{"workCenterName", "Paint shop"}} << "42";
    QTest::newRow("work centre described") << Json{{"workCenterDescription", "Bay 2"}} << "42";
    QTest::newRow("work centre description empty") << Json{{"workCenterDescription", ""}} << "42";
}

// Records of one person, work centre and activity id that differ in their other
// texts, as when a person is renamed between two pages: each row keeps the texts its
// record came with.
void TestWorkOrderTempTimeRecords::groupTextsStayTheRecordsOwn()
{
    QFETCH(Json, changed);
    QFETCH(QString, personKey);
    const Json before = record("t1");
    const Json after = record("t2", changed);
    // The order matters: the standard texts are read, then the changed ones under the same ids,
    // then the standard ones again. If rows shared a group by id alone, the second row would show
    // the texts of the first, or the third those of the second.
    const auto first = rowOf({}, "t1");
    const auto second = rowOf(changed, "t2");
    const auto firstAgain = rowOf({}, "t3");
    QCOMPARE(groupTexts(first), wireTexts(before));
    QCOMPARE(groupTexts(second), wireTexts(after));
    QCOMPARE(groupTexts(firstAgain), wireTexts(before));
    // The first row is checked after the other two exist, so a later record that altered its
    // person would show up here.
    QCOMPARE(WorkOrderTempTimeViewModel::personKey(first), "42");
    QCOMPARE(WorkOrderTempTimeViewModel::personKey(second), personKey);
}

// The key is the first usable value of user number, user id, user name and record id. Number and
// id are trimmed and skipped when blank.
void TestWorkOrderTempTimeRecords::personKey_data()
{
    QTest::addColumn<Json>("fields");
    QTest::addColumn<QString>("key");
    QTest::newRow("user number trimmed") << Json{{"userNumber", " 42 "}} << "42";
    QTest::newRow("blank user number, user id") << Json{{"userNumber", "  "}, {"userId", " u1 "}} << "u1";
    QTest::newRow("null user number, user id") << Json{{"userNumber", nullptr}, {"userId", "u1"}} << "u1";
    // The name is taken without trimming, so " Ana " and "Ana" give different keys.
    QTest::newRow("both blank, name as it stands")
        << Json{{"userNumber", ""}, {"userId", " "}, {"userName", " Ana "}} << " Ana ";
    // An empty name still counts as a name and gives an empty key. The record id is reached only
    // through a null name, as the next row shows.
    QTest::newRow("both blank, empty name") << Json{{"userNumber", ""}, {"userId", ""}, {"userName", ""}} << "";
    QTest::newRow("both blank, no name: the record id")
        << Json{{"userNumber", ""}, {"userId", ""}, {"userName", nullptr}} << "t1";
}

void TestWorkOrderTempTimeRecords::personKey()
{
    QFETCH(Json, fields);
    QFETCH(QString, key);
    QCOMPARE(WorkOrderTempTimeViewModel::personKey(rowOf(fields)), key);
}

// The operation number wins unless it is blank, and then the operator number takes its place. The
// chosen text is trimmed but stays text, so "0040" keeps its leading zeros, and two blank values
// give an empty string.
void TestWorkOrderTempTimeRecords::effectiveOperationNumber_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("expected");
    QTest::newRow("operation trimmed") << " 0040 "
                                       << "7"
                                       << "0040";
    QTest::newRow("empty operation: operator trimmed") << ""
                                                       << " 7 "
                                                       << "7";
    QTest::newRow("blank operation: operator") << "   "
                                               << "7"
                                               << "7";
    QTest::newRow("both blank") << " "
                                << "  "
                                << "";
}

void TestWorkOrderTempTimeRecords::effectiveOperationNumber()
{
    QFETCH(QString, operation);
    QFETCH(QString, op);
    QFETCH(QString, expected);
    const auto row = rowOf({{"operationNumber", operation.toStdString()}, {"operatorNumber", op.toStdString()}});
    QCOMPARE(row.effectiveOperationNumber(), expected);
}

// Elapsed time is cut to whole minutes, divided by 60 and rounded to two decimals. 8 hours 20
// minutes is 500 minutes, and 500 / 60 = 8.333, giving 8.33. 1 minute 59 seconds counts as one
// minute, 1 / 60 = 0.0167, giving 0.02. A negative span gives 0 and not a negative number.
void TestWorkOrderTempTimeRecords::hoursBetween_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<double>("hours");
    QTest::newRow("8 hours 20 minutes") << "2024-03-05T07:00:00"
                                        << "2024-03-05T15:20:00" << 8.33;
    QTest::newRow("exactly 8 hours") << "2024-03-05T07:00:00"
                                     << "2024-03-05T15:00:00" << 8.0;
    QTest::newRow("30 seconds") << "2024-03-05T07:00:00"
                                << "2024-03-05T07:00:30" << 0.0;
    QTest::newRow("59 seconds of a minute dropped") << "2024-03-05T07:00:00"
                                                    << "2024-03-05T07:01:59" << 0.02;
    QTest::newRow("end before start") << "2024-03-05T07:00:00"
                                      << "2024-03-05T06:00:00" << 0.0;
    // Real elapsed time across the clock changes of Europe/Berlin.
    QTest::newRow("spring forward night") << "2024-03-31T01:00:00"
                                          << "2024-03-31T05:00:00" << 3.0;
    // 01:00 is still summer time (23:00 UTC the day before) and 05:00 is winter time (04:00 UTC),
    // so five hours pass while the clock moves on by four. Subtracting clock readings would give
    // 4.
    QTest::newRow("fall back night") << "2024-10-27T01:00:00"
                                     << "2024-10-27T05:00:00" << 5.0;
    // 08:00 in Berlin is 07:00 UTC in March, which leaves 8 hours until 15:00 UTC. Ignoring the
    // zone mark would give 7.
    QTest::newRow("UTC end, local start") << "2024-03-05T08:00:00"
                                          << "2024-03-05T15:00:00Z" << 8.0;
}

void TestWorkOrderTempTimeRecords::hoursBetween()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(double, hours);
    // The table holds strings and they are parsed here, because this code runs after init() has
    // set Berlin. A string without a zone is read as local time, and one ending in Z as UTC.
    QCOMPARE(WorkOrderTempTimeViewModel::hoursBetween(DateTimeHelper::utcStringToDateTime(start),
                                                      DateTimeHelper::utcStringToDateTime(end)),
             hours);
}

void TestWorkOrderTempTimeRecords::roundHoursDisplay_data()
{
    // As the total's text shows it: the exact binary value rounded half away from zero.
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // 8.25 and 8.75 have exact binary forms and are true ties. Rounding half to even would turn
    // 8.25 into 8.2 and fail this row.
    QTest::newRow("a tie goes up") << 8.25 << 8.3;
    QTest::newRow("another tie goes up") << 8.75 << 8.8;
    QTest::newRow("a negative tie goes down") << -8.25 << -8.3;
    // The nearest double to 8.35 is slightly smaller than 8.35, so it rounds down. Multiplying by
    // 10 before rounding could lift it to an exact 83.5 and give 8.4.
    QTest::newRow("8.35 is stored below its tie") << 8.35 << 8.3;
    QTest::newRow("8.45 is stored below its tie") << 8.45 << 8.4;
    QTest::newRow("a sum off by a bit") << 0.1 + 0.2 << 0.3;
    // A double of this size has no fractional digits left to round, so the value must come back
    // unchanged.
    QTest::newRow("too large to scale") << 1e17 << 1e17;
}

void TestWorkOrderTempTimeRecords::roundHoursDisplay()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(WorkOrderTempTimeViewModel::roundHoursDisplay(value), rounded);
    // Ties the number to the text Qt prints with one decimal, so a rounded value and a total
    // formatted directly cannot disagree.
    QCOMPARE(WorkOrderTempTimeViewModel::roundHoursDisplay(value), QString::number(value, 'f', 1).toDouble());
}

// Texts are in local time with a 12-hour clock. The start, 23:30 UTC, is 00:30 on the next day in
// Berlin, so the date moves to the 6th and the hour appears as 12 AM.
void TestWorkOrderTempTimeRecords::formattedTimes()
{
    const auto row = rowOf(
        {{"startTime", "2024-03-05T23:30:00Z"}, {"endTime", nullptr}, {"sendTime", "2024-03-06T13:05:00Z"}});
    QCOMPARE(row.formattedStartTime(), "06-03-2024 12:30 AM");
    QCOMPARE(row.formattedEndTime(), "-");
    QCOMPARE(row.formattedSendTime(), "06-03-2024 02:05 PM");
    // An open row shows "-" as its end text, but its end date falls back to the start date, so
    // callers always get a usable date.
    QCOMPARE(row.formattedEndDate(), row.formattedStartDate());
    QCOMPARE(row.formattedStartDate(), local("2024-03-05T23:30:00Z"));
    // Comparing two QDateTime values compares instants, so the line above would also accept a UTC
    // value. The time spec has to be checked separately.
    QCOMPARE(row.formattedStartDate().timeSpec(), Qt::LocalTime);
    QVERIFY(row.hasNoEndTime());
    QVERIFY(rowOf({{"endTime", "  "}}).hasNoEndTime());
    QCOMPARE(rowOf({{"sendTime", "  "}}).formattedSendTime(), "-");

    // Without a start the row counts as starting now.
    const auto noStart = rowOf({{"startTime", nullptr}});
    // The current time moves between the two calls, so a few seconds of difference are allowed.
    // The absolute value covers both directions.
    QVERIFY(qAbs(noStart.formattedStartDate().secsTo(QDateTime::currentDateTime())) < 5);
    // The text does not follow the fallback to now: a missing start is still shown as missing.
    QCOMPARE(noStart.formattedStartTime(), "-");
}

// Closing an open row at a given moment sets the end, recalculates the hours from the row's start
// and marks the end as filled in automatically.
void TestWorkOrderTempTimeRecords::defaultEndTime()
{
    const QDateTime at = local("2024-03-05T10:00:00Z");
    const auto open = rowOf({{"endTime", nullptr}, {"hours", 0.0}});
    const auto filled = open.applyDefaultEndTimeIfNull(at);
    // The moment is passed in as local time but stored in UTC, with milliseconds and a trailing Z.
    // 11:00 in Berlin is therefore written as 10:00.
    QCOMPARE(filled.endTime, std::optional<QString>("2024-03-05T10:00:00.000Z"));
    QCOMPARE(filled.hours, 3.0);
    QVERIFY(filled.endTimeAutoFilled);

    // A row that already has an end comes back unchanged, its hours included. The whole row is
    // compared, so recalculated hours or a set flag would fail here.
    const auto closed = rowOf();
    QCOMPARE(closed.applyDefaultEndTimeIfNull(at), closed);
}

// Compares the body as text, which fixes more than the values: the order of the keys, 8 written as
// 8.0, and dates in local clock time with milliseconds and no zone mark.
void TestWorkOrderTempTimeRecords::updateRequestBody()
{
    UpdateWorkOrderTempTimeRequestModel request;
    request.workOrderNumber = "12345";
    request.startDate = QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::LocalTime);
    request.endDate = QDateTime(QDate(2024, 3, 5), QTime(22, 30, 15), Qt::LocalTime);
    request.classificationId = "cls-1";
    request.hours = 8;
    request.total = 7.5;
    request.dailyTotal = 7.5;
    request.sent = true;
    QCOMPARE(QString::fromStdString(request.toJson().dump()),
             R"({"workOrderNumber":"12345","startDate":"2024-03-05T14:30:00.000",)"
             R"("endDate":"2024-03-05T22:30:15.000","classificationId":"cls-1","hours":8.0,)"
             R"("total":7.5,"dailyTotal":7.5,"sent":true})");
}

// Sends one successful request of each kind through repository and data source, checking first
// what comes back and then what was sent.
void TestWorkOrderTempTimeRecords::dataSourceRequestsAndPages()
{
    m_env->backend().on("POST", "/api/WorkOrderTempTimes/pagination",
                        ScriptedResponse::json(page(Json::array({record("a"), record("b")}), 2, true)));
    m_env->backend().on("POST", "/api/WorkOrderTempTimes/pagination/converted-temp-times",
                        ScriptedResponse::json(page(Json::array({record("c", {{"sent", true}})}), 1, false)));
    // The id contains a slash, so it has to be percent-encoded. Unencoded, it would split into two
    // path segments and miss this route.
    m_env->backend().on("PUT", "/api/WorkOrderTempTimes/a%2Fb",
                        ScriptedResponse::json(record("a/b", {{"hours", 6.5}})));
    auto repo = repository();

    WorkOrderTempTimeSearchRequest request;
    request.pageNumber = 2;
    request.pageSize = 100;
    request.workCentreCode = "WC1";
    const auto active = run(repo->getWorkOrderTempTimes(request, {}));
    // QVERIFY leaves the function when it fails, so the lines below dereference the value only
    // when there is one.
    QVERIFY(active.value);
    QCOMPARE(active.value->items.size(), 2);
    QCOMPARE(active.value->items[1].tempTimeId, "b");
    QCOMPARE(active.value->pageNumber, 2);
    QCOMPARE(active.value->totalPages, 3);
    QCOMPARE(active.value->totalCount, 2);
    QVERIFY(active.value->hasPreviousPage);
    QVERIFY(active.value->hasNextPage);

    const auto sent = run(repo->getConvertedTempTimes(request, {}));
    QVERIFY(sent.value && sent.value->items.size() == 1 && sent.value->items[0].sent);

    UpdateWorkOrderTempTimeRequestModel update;
    update.startDate = update.endDate = QDateTime(QDate(2024, 3, 5), QTime(7, 0), Qt::LocalTime);
    const auto updated = run(repo->update("a/b", update, {}));
    QVERIFY(updated.value && *updated.value);
    QCOMPARE((*updated.value)->hours, 6.5);

    const auto &requests = m_env->backend().requests();
    QCOMPARE(m_env->backend().requestLines(),
             (QStringList{"POST /api/WorkOrderTempTimes/pagination",
                          "POST /api/WorkOrderTempTimes/pagination/converted-temp-times",
                          "PUT /api/WorkOrderTempTimes/a%2Fb"}));
    // Filters that were not set are sent as explicit nulls and not left out. As the body is
    // compared as text, the order of the keys counts too.
    QCOMPARE(QString::fromStdString(requests[0].json().dump()),
             R"({"pageNumber":2,"pageSize":100,"search":null,"searchColumn":null,)"
             R"("sortColumnName":null,"sortDirection":null,"workCentreCode":"WC1"})");
    QCOMPARE(requests[2].json(), update.toJson());
}

// Separates the two places a failure is reported: the returned error is a fixed sentence for the
// user, while the message from the service goes to a toast.
void TestWorkOrderTempTimeRecords::failedRequestsRaise()
{
    m_env->backend().on("POST", "/api/WorkOrderTempTimes/pagination",
                        ScriptedResponse::json(Json{{"message", "Down"}}, 500));
    m_env->backend().on("PUT", "/api/WorkOrderTempTimes/t1",
                        ScriptedResponse::json(Json{{"message", "Locked"}}, 409));
    // Hours given as text break the reading rules, so the request succeeds with a normal status
    // and still fails while its reply is being read.
    m_env->backend().on("POST", "/api/WorkOrderTempTimes/pagination/converted-temp-times",
                        ScriptedResponse::json(page(Json::array({record("x", {{"hours", "8"}})}), 1, false)));
    auto repo = repository();
    ToastRecorder toasts;

    // The failure's text is what the list shows under "An error occurred": words for the
    // user, the details on the console.
    const QString noAnswer = QStringLiteral("The service did not send the records. Try again in a moment.");
    // A 500 and a 409 give the same sentence. The difference between them is visible only in the
    // toasts checked at the end.
    QCOMPARE(run(repo->getWorkOrderTempTimes({}, {})).error, noAnswer);
    QCOMPARE(run(repo->update("t1", {}, {})).error, noAnswer);
    // A record that breaks the reading rules fails the page.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression("^Unreadable reply to /api/WorkOrderTempTimes/pagination/converted"));
    // The expected console message must be announced before this call. If it never appears, Qt
    // Test fails the test.
    QCOMPARE(run(repo->getConvertedTempTimes({}, {})).error,
             QStringLiteral("The service sent an answer this program cannot read."));
    // Two lines for three failures: the unreadable reply raises no toast.
    QCOMPARE(toasts.lines(), (QStringList{"error|-|Error: Down", "error|-|Error: Locked"}));
}

// The answer is a plain yes or no. Refusals and broken connections give false, and a success needs
// no particular body: an empty object and an empty 204 both count.
void TestWorkOrderTempTimeRecords::bulkUpdateAnswers_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("requests"); // -1: at least one (the network layer may resend)
    // With nothing to mark, the call answers true without contacting the service, so the response
    // in this row is never sent.
    QTest::newRow("empty list: no request") << QStringList{} << ScriptedResponse::empty(204) << true << 0;
    QTest::newRow("marked") << QStringList{"a", "b"} << ScriptedResponse::json(Json::object()) << true << 1;
    QTest::newRow("empty 204 reply") << QStringList{"a"} << ScriptedResponse::empty(204) << true << 1;
    QTest::newRow("refused by the service")
        << QStringList{"a"} << ScriptedResponse::json(Json{{"message", "No"}}, 400) << false << 1;
    {
        ScriptedResponse closed;
        closed.fault = ScriptedResponse::Fault::closeConnection;
        QTest::newRow("connection dropped") << QStringList{"a"} << closed << false << -1;
    }
}

// Runs the call against the scripted response, then checks the answer, the number of requests and
// the body that was sent.
void TestWorkOrderTempTimeRecords::bulkUpdateAnswers()
{
    QFETCH(QStringList, ids);
    QFETCH(ScriptedResponse, response);
    QFETCH(bool, answer);
    QFETCH(int, requests);
    m_env->backend().on("POST", "/api/WorkOrderTempTimes/workordertemptimes/bulk-update-sent", response);
    ToastRecorder toasts;
    const auto outcome = run(repository()->bulkUpdate(ids, {}));
    // The outcome must hold a value even in the failing rows: a refused update is reported as
    // false and not as an error without a value.
    QCOMPARE(outcome.value, std::optional<bool>(answer));
    if (requests >= 0)
        QCOMPARE(m_env->backend().requests().size(), requests);
    // Also true for -1, so the body is checked for the dropped connection as well. Looking at the
    // first request is enough there, whether or not it was sent again.
    if (requests != 0) {
        Json expected = Json::object();
        expected["tempTimeIds"] = Json::array();
        for (const QString &id : ids)
            expected["tempTimeIds"].push_back(id.toStdString());
        QCOMPARE(m_env->backend().requests()[0].json(), expected);
    }
}

// Covers what a scan is called, which key identifies it and how its time is shown. The times are
// expected for Brisbane, where 06:30 UTC is 16:30, or 04:30 PM.
void TestWorkOrderTempTimeRecords::rawTimeReading_data()
{
    QTest::addColumn<Json>("json");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("time");

    const Json base = {{"tempTimeId", "r1"},       {"readerNumber", "R9"},           {"firstName", nullptr},
                       {"lastName", "Smith"},      {"tradesPersonNumber", "T7"},     {"workOrderNumber", "W1"},
                       {"operatorNumber", "0040"}, {"time", "2024-05-01T06:30:00Z"}, {"type", "IN"}};
    // Lays changes over a copy of the base scan. Unlike in modelReading, a null stays in the
    // object as a JSON null and does not remove the key.
    auto with = [&base](const Json &changes) {
        Json json = base;
        for (auto it = changes.begin(); it != changes.end(); ++it)
            json[it.key()] = it.value();
        return json;
    };
    QTest::newRow("last name only") << base << "Smith"
                                    << "r1"
                                    << "01-05-2024 04:30 PM";
    // An empty last name counts as no name, just like the null first name, so the trades-person
    // number is used instead.
    QTest::newRow("no names: trades-person number") << with({{"lastName", ""}}) << "T7"
                                                    << "r1"
                                                    << "01-05-2024 04:30 PM";
    QTest::newRow("nothing to name by") << with({{"lastName", nullptr}, {"tradesPersonNumber", nullptr}}) << ""
                                        << "r1"
                                        << "01-05-2024 04:30 PM";
    QTest::newRow("numeric record id") << with({{"tempTimeId", 17}}) << "Smith"
                                       << "17"
                                       << "01-05-2024 04:30 PM";
    // The replacement key joins reader, work order, operator, time and type with underscores. A
    // UTC time is written with milliseconds and a Z.
    QTest::newRow("no record id: composed key") << with({{"tempTimeId", nullptr}}) << "Smith"
                                                << "R9_W1_0040_2024-05-01T06:30:00.000Z_IN"
                                                << "01-05-2024 04:30 PM";
    // A missing operator leaves its place empty, which shows as two underscores in a row, so the
    // remaining parts keep their positions. A time without a zone goes into the key without a Z.
    QTest::newRow("no id, no operator, local time")
        << with({{"tempTimeId", nullptr}, {"operatorNumber", nullptr}, {"time", "2024-05-01T06:30:00"}}) << "Smith"
        << "R9_W1__2024-05-01T06:30:00.000_IN"
        << "01-05-2024 06:30 AM";
    // A missing time gives an empty text here, where the work order rows show "-".
    QTest::newRow("no time") << with({{"time", nullptr}}) << "Smith"
                             << "r1"
                             << "";
}

void TestWorkOrderTempTimeRecords::rawTimeReading()
{
    QFETCH(Json, json);
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(QString, time);
    // Parsed while Berlin is still in force and shown in Brisbane below. A time without a zone
    // keeps its clock reading of 06:30 across that change, while a UTC time is converted when it
    // is formatted.
    const auto row = RawTimeViewModel::fromEntity(RawTimeEntity::fromModel(RawTimeModel::fromJson(json)));
    QCOMPARE(row.name, name);
    QCOMPARE(row.id(), id);
    // A UTC scan is shown on the local clock (Brisbane, UTC+10); a scan without a zone as it is.
    ScopedTimeZone zone("Australia/Brisbane");
    QCOMPARE(row.formattedTime(), time);
}

// A list keeps a shown raw time while the rows compare equal: they must differ exactly
// when the time would show another text.
void TestWorkOrderTempTimeRecords::rawTimeEqualityFollowsTheShownTime_data()
{
    QTest::addColumn<QDateTime>("shown");
    QTest::addColumn<QDateTime>("sentAgain");
    QTest::addColumn<bool>("sameText");
    const QDateTime utc(QDate(2024, 5, 1), QTime(6, 30), Qt::UTC);
    // 16:30 in Brisbane is the same instant as 06:30 UTC, so both format to 04:30 PM and the rows
    // must be equal although their time specs differ.
    QTest::newRow("the instant as local time")
        << utc << QDateTime(QDate(2024, 5, 1), QTime(16, 30), Qt::LocalTime) << true;
    // The same digits but another instant: 06:30 in Brisbane is 20:30 UTC on the day before. It
    // shows as 06:30 AM against 04:30 PM, so the rows must differ.
    QTest::newRow("the clock time as local time")
        << utc << QDateTime(QDate(2024, 5, 1), QTime(6, 30), Qt::LocalTime) << false;
}

void TestWorkOrderTempTimeRecords::rawTimeEqualityFollowsTheShownTime()
{
    QFETCH(QDateTime, shown);
    QFETCH(QDateTime, sentAgain);
    QFETCH(bool, sameText);
    ScopedTimeZone zone("Australia/Brisbane");
    RawTimeViewModel a;
    a.tempTimeId = QStringLiteral("r1");
    // Copied before the times are set, so the two rows share everything except the time and it
    // alone decides the comparison.
    RawTimeViewModel b = a;
    a.time = shown;
    b.time = sentAgain;
    QCOMPARE(a.formattedTime() == b.formattedTime(), sameText);
    QCOMPARE(a == b, sameText);
}

// Covers fetching and deleting raw scans, then two scans that must not be readable.
void TestWorkOrderTempTimeRecords::rawTimeRequests()
{
    const Json scan = {{"tempTimeId", "r1"}, {"operatorNumberDigit", 3.7}, {"time", "2024-05-01T06:30:00Z"}};
    m_env->backend().on("POST", "/api/WorkOrderTempTimes/raw-times/pagination",
                        ScriptedResponse::json(page(Json::array({scan}), 1, false)));
    // The reply is plain text and not JSON. The delete must still count as a success, so its body
    // must not be parsed as a record.
    m_env->backend().on("DELETE", "/api/WorkOrderTempTimes/raw-times/r1", ScriptedResponse::text("Deleted"));
    m_env->backend().on("DELETE", "/api/WorkOrderTempTimes/raw-times/r2",
                        ScriptedResponse::json(Json{{"message", "Not found"}}, 404));
    auto repo = repository();
    ToastRecorder toasts;

    SearchRequest request;
    request.pageNumber = 1;
    request.pageSize = 25;
    request.search = "Smith";
    const auto result = run(repo->getRawTimes(request, {}));
    QVERIFY(result.value);
    QCOMPARE(result.value->items.size(), 1);
    // The scan stays in UTC after loading and is converted to local time only when its text is
    // made. The composed key relies on this for its trailing Z.
    QCOMPARE(result.value->items[0].time->timeSpec(), Qt::UTC);
    // The fraction is cut off and not rounded, which would give 4.
    QCOMPARE(RawTimeModel::fromJson(scan).operatorNumberDigit, 3);
    QCOMPARE(m_env->backend().requests()[0].json(), request.toJson());

    // runVoid gives a value that tests true when the call failed, so the negated line is the
    // successful delete.
    QVERIFY(!runVoid(repo->deleteRawTime("r1", {})));
    QVERIFY(runVoid(repo->deleteRawTime("r2", {})));
    QCOMPARE(toasts.lines(), QStringList{"error|-|Error: Not found"});

    // A time that is present but cannot be parsed is an error, unlike a null time, which is
    // accepted. A number in a text field such as readerNumber is refused too.
    QVERIFY_THROWS_EXCEPTION(JsonError, RawTimeModel::fromJson(Json{{"time", "yesterday"}}));
    QVERIFY_THROWS_EXCEPTION(JsonError, RawTimeModel::fromJson(Json{{"readerNumber", 9}}));
}

// Supplies main() for this test class. The generated moc source is included below it because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestWorkOrderTempTimeRecords)
#include "tst_work_order_temp_time_records.moc"
