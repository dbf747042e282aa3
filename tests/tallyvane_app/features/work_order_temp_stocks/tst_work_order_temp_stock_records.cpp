/*
 * Checks how temporary stock records travel from JSON to the screen, to the update request and to
 * the fixed-width export. Most tests build a JSON record with TempStockTest::stock, pass it
 * through rowOf to get a view model, and compare what the row shows, copies or writes with literal
 * texts. The zone of the process is shared state: the test object sets Sydney, and some tests set
 * another zone for their own duration, so the expected local times hold only under the zone in
 * force at that point. Export tests compare toExportLine with toExportFile, so the single line and
 * the file must agree.
 */
#include "features/work_order_temp_stocks/data/models/update_work_order_temp_stock_request_model.h"
#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"
#include "features/work_order_temp_stocks/presentation/forms/temp_stock_form_values.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"
#include "support/test_fixtures.h"
#include "temp_stock_test_env.h"

#include <QtTest>

using TempStockTest::Json;
// Lets Json be a column type in the Qt test data tables, and through it QList<Json> as well. It
// stands at global scope, outside the unnamed namespace, because the macro specialises a Qt
// template.
Q_DECLARE_METATYPE(Json)

namespace {

// Runs the whole reading chain, JSON to model to entity to view model, so a test on the row also
// covers both conversions. A JsonError from the first step passes straight through to the caller.
WorkOrderTempStockViewModel rowOf(const Json &json)
{
    return WorkOrderTempStockViewModel::fromEntity(
        WorkOrderTempStockEntity::fromModel(WorkOrderTempStockModel::fromJson(json)));
}

// Gives an absent value a visible mark, so that a comparison can tell it from an empty string.
// Without it, a null that turned into "" on the way would go unnoticed.
QString text(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("<none>");
}

// The order is a contract with personAndWorkCentre, which lists the same nine texts from the row
// in the same sequence. A key added or moved here needs the same change there, or the lists no
// longer line up.
const char *const personAndWorkCentreKeys[] = {"userId",         "userName",       "firstName",
                                               "lastName",       "userNumber",     "workCentreId",
                                               "workCentreCode", "workCenterName", "workCenterDescription"};

// Flattens the person and the work centre of a row into ten texts, so that one comparison covers
// them all. Both are dereferenced without a check, so the row must have a person and a work
// centre.
QStringList personAndWorkCentre(const WorkOrderTempStockViewModel &row)
{
    const TempStockPerson &p = *row.person;
    const TempStockWorkCentre &w = *row.workCentre;
    return {p.userId,           text(p.userName),       text(p.firstName),
            text(p.lastName),   text(p.userNumber),     w.workCentreId,
            w.workCentreCode,   text(w.workCenterName), text(w.workCenterDescription),
            text(p.displayName)};
}

// Builds the expected counterpart of personAndWorkCentre from the JSON itself. The display name is
// derived rather than sent, so the caller supplies it and it goes last. Each of the nine keys must
// be present in the record, holding either a string or null.
QStringList wireTexts(const Json &json, const QString &shownName)
{
    QStringList out;
    for (const char *key : personAndWorkCentreKeys)
        out << (json[key].is_null() ? QStringLiteral("<none>")
                                    : QString::fromStdString(json[key].get<std::string>()));
    return out << shownName;
}

} // namespace

// Local time is Sydney (UTC+11 in March, daylight saving).
class TestWorkOrderTempStockRecords : public QObject
{
    Q_OBJECT
    ScopedTimeZone m_tz{"Australia/Sydney"};

private slots:
    // Qt Test runs a slot named with the suffix _data before the slot of the same name and then
    // calls that slot once per row. The names passed to addColumn must match those in QFETCH, in
    // spelling and in type.
    void statusFromJson_data();
    void statusFromJson();
    void modelReadsLeniently_data();
    void modelReadsLeniently();
    void modelRejectsWrongTypes_data();
    void modelRejectsWrongTypes();
    void displayName_data();
    void displayName();
    void personAndWorkCentreKeepTheirTexts_data();
    void personAndWorkCentreKeepTheirTexts();
    void timesShownAndParsed();
    void copyWithNotes();
    void updateBody();
    void formStartsFromRow();
    void exportLine_data();
    void exportLine();
    void exportLineWithoutScanTimeUsesNow();
    void exportLineOfUnreadableScanTimeThrows();
    void exportFollowsTheRowsScanTime_data();
    void exportFollowsTheRowsScanTime();
    void clockChangeScanTimes_data();
    void clockChangeScanTimes();
    void charactersOutsideTheBasicPlane_data();
    void charactersOutsideTheBasicPlane();
    void exportFileRefusesALineOfAnotherLength_data();
    void exportFileRefusesALineOfAnotherLength();
    void exportFileOfManyDistinctValues_data();
    void exportFileOfManyDistinctValues();
};

// Two spellings lead to code 2: the integer 2 and, once trimmed, the texts "2" or "return" in
// either case. The remaining rows show the fallback to 1, which covers unknown words, null and
// booleans rather than raising an error.
void TestWorkOrderTempStockRecords::statusFromJson_data()
{
    QTest::addColumn<Json>("value");
    QTest::addColumn<int>("code");
    QTest::newRow("2") << Json(2) << 2;
    QTest::newRow("text 2") << Json("2") << 2;
    QTest::newRow("RETURN with spaces") << Json("  RETURN ") << 2;
    QTest::newRow("1") << Json(1) << 1;
    QTest::newRow("text 1") << Json("1") << 1;
    QTest::newRow("issue") << Json("issue") << 1;
    QTest::newRow("empty text") << Json("") << 1;
    // Near matches do not count: the word has to be "return" as a whole, so "returned" falls back
    // to 1.
    QTest::newRow("other text") << Json("returned") << 1;
    QTest::newRow("7") << Json(7) << 1;
    // A floating-point 2.0 is not taken for the integer 2, although the two are equal as numbers.
    QTest::newRow("2.0") << Json(2.0) << 1;
    QTest::newRow("null") << Json(nullptr) << 1;
    QTest::newRow("bool") << Json(true) << 1;
    // This value is 2^64 - 2, beyond the signed 64-bit range. Reading the status must neither
    // throw nor wrap it into a code that means something; it falls back to 1 like other unknown
    // numbers.
    QTest::newRow("huge unsigned") << Json(std::uint64_t(18446744073709551614ULL)) << 1;
}

// Goes through the enum and back to its code, so the test covers both directions of the mapping at
// once.
void TestWorkOrderTempStockRecords::statusFromJson()
{
    QFETCH(Json, value);
    QFETCH(int, code);
    QCOMPARE(TempStockStatusX::code(TempStockStatusX::fromJson(value)), code);
}

// Each row changes a few keys of a valid record and names the one model field to look at. Expected
// values are texts, whatever the type of the field, so that a single table serves strings, numbers
// and booleans.
void TestWorkOrderTempStockRecords::modelReadsLeniently_data()
{
    QTest::addColumn<Json>("overrides");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    QTest::newRow("SendTime when sendTime absent") << Json{{"SendTime", "2024-03-07T03:05:09Z"}} << "sendTime"
                                                   << "2024-03-07T03:05:09Z";
    // A null sendTime counts as absent, so the capitalised key is still consulted. The next row
    // shows the opposite case: with a usable sendTime, SendTime is ignored.
    QTest::newRow("sendTime null falls back to SendTime")
        << Json{{"sendTime", nullptr}, {"SendTime", "2024-01-01T00:00:00Z"}} << "sendTime"
        << "2024-01-01T00:00:00Z";
    QTest::newRow("sendTime wins over SendTime")
        << Json{{"sendTime", "2024-03-07T03:05:09Z"}, {"SendTime", "2024-01-01T00:00:00Z"}} << "sendTime"
        << "2024-03-07T03:05:09Z";
    // Blanks alone count as no time at all, so the field is empty rather than holding three
    // spaces.
    QTest::newRow("sendTime of spaces") << Json{{"sendTime", "   "}} << "sendTime"
                                        << "<none>";
    QTest::newRow("sendTime number 5") << Json{{"sendTime", 5}} << "sendTime"
                                       << "5";
    // Fractions are cut towards zero, not rounded and not floored: 3.9 gives 3, and -2.5 in the
    // next row gives -2, where rounding down would give -3.
    QTest::newRow("quantity 3.9") << Json{{"quantity", 3.9}} << "quantity"
                                  << "3";
    QTest::newRow("quantity -2.5") << Json{{"quantity", -2.5}} << "quantity"
                                   << "-2";
    QTest::newRow("quantity null") << Json{{"quantity", nullptr}} << "quantity"
                                   << "0";
    QTest::newRow("tempStockId number") << Json{{"tempStockId", 123}} << "tempStockId"
                                        << "123";
    QTest::newRow("workOrderNumber null") << Json{{"workOrderNumber", nullptr}} << "workOrderNumber"
                                          << "";
    QTest::newRow("sent null") << Json{{"sent", nullptr}} << "sent"
                               << "false";
    QTest::newRow("digit 12.7") << Json{{"workOrderNumberDigit", 12.7}} << "workOrderNumberDigit"
                                << "12";
}

void TestWorkOrderTempStockRecords::modelReadsLeniently()
{
    QFETCH(Json, overrides);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    const auto m = WorkOrderTempStockModel::fromJson(TempStockTest::stock("s1", overrides));
    // The key texts must equal those in the "field" column. An unknown name would make value()
    // return an empty string, which would also match the row that expects "".
    const QHash<QString, QString> fields{
        {"sendTime", text(m.sendTime)},      {"quantity", QString::number(m.quantity)},
        {"tempStockId", m.tempStockId},      {"workOrderNumber", m.workOrderNumber},
        {"sent", m.sent ? "true" : "false"}, {"workOrderNumberDigit", QString::number(m.workOrderNumberDigit)},
    };
    QCOMPARE(fields.value(field), expected);
}

// Marks the limit of the lenient reading: a value of the wrong kind raises JsonError instead of
// being converted. The text "5" is not a quantity, although the number 3.9 is accepted as one.
void TestWorkOrderTempStockRecords::modelRejectsWrongTypes_data()
{
    QTest::addColumn<Json>("overrides");
    QTest::newRow("number in userName") << Json{{"userName", 5}};
    QTest::newRow("string in quantity") << Json{{"quantity", "5"}};
    QTest::newRow("number in sent") << Json{{"sent", 1}};
    // Unlike sendTime, where the number 5 is read as the text "5", scanTime must be a string or
    // null.
    QTest::newRow("number in scanTime") << Json{{"scanTime", 1700000000}};
    QTest::newRow("bool in notes") << Json{{"notes", false}};
}

void TestWorkOrderTempStockRecords::modelRejectsWrongTypes()
{
    QFETCH(Json, overrides);
    QVERIFY_THROWS_EXCEPTION(JsonError, WorkOrderTempStockModel::fromJson(TempStockTest::stock("s1", overrides)));
}

// The display name is the user name unless that is null; then it is made of the first and last
// name, leaving out missing or empty parts.
void TestWorkOrderTempStockRecords::displayName_data()
{
    QTest::addColumn<Json>("names");
    QTest::addColumn<QString>("expected");
    QTest::newRow("user name wins") << Json{{"userName", "ann.lee"}, {"firstName", "Ann"}, {"lastName", "Lee"}}
                                    << "ann.lee";
    QTest::newRow("first name only") << Json{{"userName", nullptr}, {"firstName", "Ann"}, {"lastName", nullptr}}
                                     << "Ann";
    QTest::newRow("first and last") << Json{{"userName", nullptr}, {"firstName", "Ann"}, {"lastName", "Lee"}}
                                    << "Ann Lee";
    // The empty part goes together with its separator, so the result is "Lee" and not " Lee".
    QTest::newRow("empty first name skipped")
        << Json{{"userName", nullptr}, {"firstName", ""}, {"lastName", "Lee"}} << "Lee";
    // An empty user name is present, not null, so it stops the fallback, yet it gives no display
    // name. Treating empty and null alike here would show "Ann Lee" instead.
    QTest::newRow("empty user name: no fallback")
        << Json{{"userName", ""}, {"firstName", "Ann"}, {"lastName", "Lee"}} << "<none>";
    QTest::newRow("nothing") << Json{{"userName", nullptr}, {"firstName", nullptr}, {"lastName", nullptr}}
                             << "<none>";
}

void TestWorkOrderTempStockRecords::displayName()
{
    QFETCH(Json, names);
    QFETCH(QString, expected);
    QCOMPARE(text(rowOf(TempStockTest::stock("s1", names)).person->displayName), expected);
}

// Each row changes one text and leaves the ids alone. The shown name changes in just the rows that
// touch userName; another first or last name has no effect while "ann.lee" is there to win.
void TestWorkOrderTempStockRecords::personAndWorkCentreKeepTheirTexts_data()
{
    QTest::addColumn<Json>("changed");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("renamed") << Json{{"userName", "ann.smith"}} << "ann.smith";
    QTest::newRow("other first name") << Json{{"firstName", "Anna"}} << "ann.lee";
    QTest::newRow("other last name") << Json{{"lastName", "Smith"}} << "ann.lee";
    QTest::newRow("other user number") << Json{{"userNumber", "43"}} << "ann.lee";
    QTest::newRow("user name null") << Json{{"userName", nullptr}} << "Ann Lee";
    QTest::newRow("user name empty") << Json{{"userName", ""}} << "<none>";
    QTest::newRow("other work centre code") << Json{{"workCentreCode", "WC2"}} << "ann.lee";
    QTest::newRow("other work centre name") << Json{{"workCenterName", "Painting"}} << "ann.lee";
    QTest::newRow("work centre name null") << Json{{"workCenterName", nullptr}} << "ann.lee";
    QTest::newRow("work centre name empty") << Json{{"workCenterName", ""}} << "ann.lee";
    QTest::newRow("work centre described") << Json{{"workCenterDescription", "Bay 2"}} << "ann.lee";
}

// Records of one person and work centre id that differ in their other texts, as when
// a person is renamed between two pages: each row keeps the texts its record came with.
void TestWorkOrderTempStockRecords::personAndWorkCentreKeepTheirTexts()
{
    QFETCH(Json, changed);
    QFETCH(QString, shownName);
    const Json before = TempStockTest::stock("s1");
    const Json after = TempStockTest::stock("s2", changed);
    const auto first = rowOf(before);
    const auto second = rowOf(after);
    // Read after the changed record with the same texts as the first. If texts were remembered by
    // id alone, this row could pick up those of the second record. The comparisons wait until all
    // three rows exist, so a change made to an earlier row by a later read would show too.
    const auto firstAgain = rowOf(TempStockTest::stock("s3"));
    QCOMPARE(personAndWorkCentre(first), wireTexts(before, "ann.lee"));
    QCOMPARE(personAndWorkCentre(second), wireTexts(after, shownName));
    QCOMPARE(personAndWorkCentre(firstAgain), wireTexts(before, "ann.lee"));
}

void TestWorkOrderTempStockRecords::timesShownAndParsed()
{
    // Sydney is eleven hours ahead here: 03:05:09Z becomes 14:05:09, shown as 02:05 PM without the
    // seconds, and 13:30Z passes midnight to 12:30 AM on the 8th. The parsed value keeps the
    // seconds.
    const auto row = rowOf(
        TempStockTest::stock("s1", {{"scanTime", "2024-03-07T03:05:09Z"}, {"sendTime", "2024-03-07T13:30:00Z"}}));
    QCOMPARE(row.formattedScanTime(), QStringLiteral("07-03-2024 02:05 PM"));
    QCOMPARE(row.formattedSendTime(), QStringLiteral("08-03-2024 12:30 AM"));
    QCOMPARE(row.parsedScanTime(), QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9), Qt::LocalTime));

    const auto none = rowOf(TempStockTest::stock("s2", {{"scanTime", nullptr}, {"sendTime", ""}}));
    QCOMPARE(none.formattedScanTime(), QStringLiteral("-"));
    QCOMPARE(none.formattedSendTime(), QStringLiteral("-"));
    // With no scan time, parsing gives the current time, which cannot be predicted, so the result
    // is bracketed between a clock reading taken before the call and one taken after it. The same
    // lower bound serves the blank case below, since it is earlier still.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime parsed = none.parsedScanTime();
    QVERIFY(parsed >= before && parsed <= QDateTime::currentDateTime());

    // A scan time of blanks is none either: the row is saved with the current time.
    const auto blank = rowOf(TempStockTest::stock("s4", {{"scanTime", "  "}}));
    const QDateTime blankParsed = blank.parsedScanTime();
    QVERIFY(blankParsed >= before && blankParsed <= QDateTime::currentDateTime());

    // Text that is no date is treated differently from a missing one. On screen both show as "-",
    // but parsing throws, so that a scan time nobody can read is not silently replaced by the
    // current time.
    const auto unreadable = rowOf(TempStockTest::stock("s3", {{"scanTime", "yesterday"}}));
    QCOMPARE(unreadable.formattedScanTime(), QStringLiteral("-"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, unreadable.parsedScanTime());
}

// The notes argument of copyWith has three states: not given keeps the old notes, given as an
// empty optional clears them, and given with text replaces them. Dropping the difference between
// the first two would either lose notes on an unrelated edit or make them impossible to clear.
void TestWorkOrderTempStockRecords::copyWithNotes()
{
    const auto row = rowOf(TempStockTest::stock("s1", {{"notes", "bent"}}));
    QCOMPARE(text(row.copyWith({.quantity = 9}).notes), QStringLiteral("bent"));
    QCOMPARE(text(row.copyWith({.notes = std::optional<QString>()}).notes), QStringLiteral("<none>"));
    QCOMPARE(text(row.copyWith({.notes = QStringLiteral("ok")}).notes), QStringLiteral("ok"));
    const auto changed = row.copyWith({.sent = true, .isEdited = true});
    QVERIFY(changed.sent && changed.isEdited);
    QCOMPARE(changed.partNumber, row.partNumber);
}

void TestWorkOrderTempStockRecords::updateBody()
{
    UpdateWorkOrderTempStockRequestModel request;
    request.workOrderNumber = QStringLiteral("123");
    request.partNumber = QStringLiteral("AB-12");
    request.quantity = -3;
    request.status = TempStockStatus::returnStock;
    // May is outside daylight saving, so Sydney is ten hours ahead and 18:30 local is sent as
    // 08:30Z.
    request.scanTime = QDateTime(QDate(2024, 5, 1), QTime(18, 30), Qt::LocalTime);
    request.sent = true;
    // Comparing the dumped text fixes more than the values: the order of the keys, the three
    // digits of milliseconds and the Z are part of it, and missing notes are sent as an explicit
    // null rather than left out.
    QCOMPARE(QString::fromStdString(request.toJson().dump()),
             QStringLiteral(R"({"workOrderNumber":"123","partNumber":"AB-12","quantity":-3,"status":2,)"
                            R"("scanTime":"2024-05-01T08:30:00.000Z","sent":true,"notes":null})"));
    request.notes = QStringLiteral("n");
    QCOMPARE(request.toJson()["notes"], Json("n"));
}

void TestWorkOrderTempStockRecords::formStartsFromRow()
{
    const auto row = rowOf(TempStockTest::stock("s1", {{"userName", nullptr},
                                                       {"firstName", nullptr},
                                                       {"lastName", nullptr},
                                                       {"workCenterName", nullptr},
                                                       {"notes", nullptr},
                                                       {"status", 2}}));
    const auto form = TempStockFormValues::fromRow(row);
    QCOMPARE(form.tradesPerson, QString());
    QCOMPARE(form.workCentre, QStringLiteral("WC1"));
    QCOMPARE(form.notes, QString());
    QCOMPARE(form.status, TempStockStatus::returnStock);
    QCOMPARE(form.scanTime, QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9), Qt::LocalTime));
}

// A line holds the work order (10, zeros in front), user number (5, zeros in front), part number
// (20, blanks behind), local date and time (8 and 6), quantity (6, zeros in front) and status (1),
// which makes 56 characters. The widths are minimums except for the part number, which is also
// cut. The expected lines are written field by field in that order.
void TestWorkOrderTempStockRecords::exportLine_data()
{
    QTest::addColumn<Json>("overrides");
    QTest::addColumn<QString>("line");

    const QString date = QStringLiteral("07032024140509");
    QTest::newRow("the nominal 56 characters") << Json::object()
                                               << "0000000123"
                                                  "00042"
                                                  "AB-12               "
                                                      + date
                                                      + "000005"
                                                        "1";
    QTest::newRow("part number cut to 20") << Json{{"partNumber", "ABCDEFGHIJKLMNOPQRSTUVWXY"}}
                                           << "0000000123"
                                              "00042"
                                              "ABCDEFGHIJKLMNOPQRST"
                                                  + date
                                                  + "000005"
                                                    "1";
    // The zeros are put before the text of the number, sign included: "-5" has two characters, so
    // four zeros precede it and the minus ends up inside the field.
    QTest::newRow("negative quantity") << Json{{"quantity", -5}}
                                       << "0000000123"
                                          "00042"
                                          "AB-12               "
                                              + date
                                              + "0000-5"
                                                "1";
    // Builds the usual line around a quantity given as it should appear. The rows that use it sit
    // on both sides of the six-character width: 999999 and -99999 just fill it, while 1000000 and
    // -100000 take seven characters and are written whole.
    const auto withQuantity = [&](const char *quantity) {
        return QStringLiteral("0000000123"
                              "00042"
                              "AB-12               ")
               + date + QLatin1String(quantity) + u'1';
    };
    QTest::newRow("quantity 0") << Json{{"quantity", 0}} << withQuantity("000000");
    QTest::newRow("quantity of six digits") << Json{{"quantity", 999999}} << withQuantity("999999");
    QTest::newRow("quantity just past six digits") << Json{{"quantity", 1000000}} << withQuantity("1000000");
    QTest::newRow("negative quantity of six characters") << Json{{"quantity", -99999}} << withQuantity("-99999");
    QTest::newRow("negative quantity of seven characters")
        << Json{{"quantity", -100000}} << withQuantity("-100000");
    // This and the next row are the ends of the 32-bit signed range, the longest texts a quantity
    // can have: ten digits, and ten digits plus a sign. The least value needs the LL suffix, as
    // 2147483648 alone does not fit an int.
    QTest::newRow("the largest quantity") << Json{{"quantity", 2147483647}} << withQuantity("2147483647");
    QTest::newRow("the least quantity") << Json{{"quantity", -2147483648LL}} << withQuantity("-2147483648");
    QTest::newRow("quantity of seven digits") << Json{{"quantity", 1234567}}
                                              << "0000000123"
                                                 "00042"
                                                 "AB-12               "
                                                     + date
                                                     + "1234567"
                                                       "1";
    // Numbers that are too long are not cut, because losing digits would name another work order
    // or user. Here the fields take 12 and 7 characters, so the line grows to 60 and the later
    // fields start 4 places further on.
    QTest::newRow("long work order and user number")
        << Json{{"workOrderNumber", "123456789012"}, {"userNumber", "1234567"}}
        << "123456789012"
           "1234567"
           "AB-12               "
               + date
               + "000005"
                 "1";
    // A missing user number is written as five zeros, and so is an empty one in the next row. The
    // field is never left out, as that would move everything behind it.
    QTest::newRow("no user number") << Json{{"userNumber", nullptr}}
                                    << "0000000123"
                                       "00000"
                                       "AB-12               "
                                           + date
                                           + "000005"
                                             "1";
    QTest::newRow("empty user number") << Json{{"userNumber", ""}}
                                       << "0000000123"
                                          "00000"
                                          "AB-12               "
                                              + date
                                              + "000005"
                                                "1";
    // 13:30Z is 00:30 on the following day in Sydney, so the date must come from the converted
    // time and not from the first characters of the scan time text.
    QTest::newRow("scan time on the next local day") << Json{{"scanTime", "2024-03-07T13:30:00Z"}}
                                                     << "0000000123"
                                                        "00042"
                                                        "AB-12               "
                                                        "08032024"
                                                        "003000"
                                                        "000005"
                                                        "1";
    // Without a zone the text is taken as local time and is written with the same digits; adding
    // eleven hours would move it to the 8th.
    QTest::newRow("scan time without zone is local") << Json{{"scanTime", "2024-03-07T23:59:59"}}
                                                     << "0000000123"
                                                        "00042"
                                                        "AB-12               "
                                                        "07032024"
                                                        "235959"
                                                        "000005"
                                                        "1";
    QTest::newRow("return code") << Json{{"status", "return"}}
                                 << "0000000123"
                                    "00042"
                                    "AB-12               "
                                        + date
                                        + "000005"
                                          "2";
    // A line break inside a value would split one record into two lines. Each control character is
    // replaced by one blank, so lengths stay as they were: "12\r3" has four characters and gets
    // six zeros in front, giving "00000012 3".
    QTest::newRow("control characters become blanks")
        << Json{{"partNumber", "AB\n12\tX"}, {"workOrderNumber", "12\r3"}}
        << "00000012 3"
           "00042"
           "AB 12 X             "
               + date
               + "000005"
                 "1";
    // Padding counts characters, not bytes: "4é" is two characters and three bytes in UTF-8, and
    // it gets three zeros.
    QTest::newRow("non-ASCII user number") << Json{{"userNumber", "4é"}}
                                           << QString::fromUtf8("0000000123"
                                                                "0004é"
                                                                "AB-12               ")
                                                  + date
                                                  + "000005"
                                                    "1";
    // Cutting counts characters as well. The twenty that remain take forty bytes in UTF-8, so a
    // limit measured in bytes would keep only half of them.
    QTest::newRow("part number of 20 non-ASCII characters cut from 22")
        << Json{{"partNumber", "ÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜ"}}
        << QString::fromUtf8("0000000123"
                             "00042"
                             "ÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖ")
               + date
               + "000005"
                 "1";
    QTest::newRow("user number of 40 characters")
        << Json{{"userNumber", "1234567890123456789012345678901234567890"}}
        << "0000000123"
           "1234567890123456789012345678901234567890"
           "AB-12               "
               + date
               + "000005"
                 "1";
    QTest::newRow("work order of 30 characters") << Json{{"workOrderNumber", "123456789012345678901234567890"}}
                                                 << "123456789012345678901234567890"
                                                    "00042"
                                                    "AB-12               "
                                                        + date
                                                        + "000005"
                                                          "1";
    QTest::newRow("non-ASCII counts as one character") << Json{{"partNumber", "ÄB-12"}}
                                                       << QString::fromUtf8("0000000123"
                                                                            "00042"
                                                                            "ÄB-12               ")
                                                              + date
                                                              + "000005"
                                                                "1";
}

// Checks a single line first and then a file of the same row twice. Lines are joined by a line
// feed with none after the last, and the file is UTF-8. Since the rows with long quantities pass
// here too, a line longer than 56 is not in itself a reason for toExportFile to refuse it.
void TestWorkOrderTempStockRecords::exportLine()
{
    QFETCH(Json, overrides);
    QFETCH(QString, line);
    const WorkOrderTempStockViewModel row = rowOf(TempStockTest::stock("s1", overrides));
    QCOMPARE(WorkOrderTempStockExportFormat::toExportLine(row), line);
    // The second line is written from what the first left behind.
    QCOMPARE(WorkOrderTempStockExportFormat::toExportFile({row, row}), (line + u'\n' + line).toUtf8());
}

void TestWorkOrderTempStockRecords::exportLineWithoutScanTimeUsesNow()
{
    const auto row = rowOf(TempStockTest::stock("s1", {{"scanTime", nullptr}}));
    // The stamp has no milliseconds: a line written at 10:00:00.700 says 10:00:00, which lies
    // before the moment of the call. Moving the lower bound back by a second allows for this.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    const QString line = WorkOrderTempStockExportFormat::toExportLine(row);
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(line.size(), 56);
    // Date and time begin at position 35, after 10 + 5 + 20 characters, and take 14. This position
    // is valid as long as the three fields in front keep their nominal widths.
    const QDateTime written = QDateTime::fromString(line.mid(35, 14), QStringLiteral("ddMMyyyyHHmmss"));
    QVERIFY2(written >= before && written <= after, qPrintable(line));
}

void TestWorkOrderTempStockRecords::exportLineOfUnreadableScanTimeThrows()
{
    const auto row = rowOf(TempStockTest::stock("s1", {{"scanTime", "07/03/2024"}}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, WorkOrderTempStockExportFormat::toExportLine(row));
}

// The first three rows change the scan time after the record was read, and the last two change the
// zone instead. In Berlin, one hour ahead in March, 13:30Z is written as 14:30, while a time
// without zone keeps its own digits. The stamp "unreadable" is a marker for an expected exception,
// not a text in the file.
void TestWorkOrderTempStockRecords::exportFollowsTheRowsScanTime_data()
{
    QTest::addColumn<QString>("readTime");
    QTest::addColumn<QString>("change"); // "", "assign" or "copyWith"
    QTest::addColumn<QString>("newTime");
    QTest::addColumn<QByteArray>("exportZone"); // empty: the zone it was read in
    QTest::addColumn<QString>("stamp");

    QTest::newRow("assigned after reading") << "2024-03-07T03:05:09Z"
                                            << "assign"
                                            << "2024-03-07T13:30:00Z" << QByteArray() << "08032024003000";
    QTest::newRow("changed by copyWith") << "2024-03-07T03:05:09Z"
                                         << "copyWith"
                                         << "2024-03-07T13:30:00Z" << QByteArray() << "08032024003000";
    QTest::newRow("unreadable after reading") << "2024-03-07T03:05:09Z"
                                              << "assign"
                                              << "07/03/2024" << QByteArray() << "unreadable";
    QTest::newRow("zoned, written in another zone") << "2024-03-07T13:30:00Z"
                                                    << ""
                                                    << "" << QByteArray("Europe/Berlin") << "07032024143000";
    QTest::newRow("without zone, written in another zone")
        << "2024-03-07T23:59:59"
        << ""
        << "" << QByteArray("Europe/Berlin") << "07032024235959";
}

// The scan time is read once, when the record is: what the row holds when it is
// written counts, converted in the zone of the moment of writing.
void TestWorkOrderTempStockRecords::exportFollowsTheRowsScanTime()
{
    QFETCH(QString, readTime);
    QFETCH(QString, change);
    QFETCH(QString, newTime);
    QFETCH(QByteArray, exportZone);
    QFETCH(QString, stamp);
    // Read while Sydney is still in force. Anything worked out in local time at this point would
    // be wrong for the rows that export in another zone.
    auto row = rowOf(TempStockTest::stock("s1", {{"scanTime", readTime.toStdString()}}));
    if (change == "assign")
        row.scanTime = newTime;
    else if (change == "copyWith")
        row = row.copyWith({.scanTime = newTime});
    // The optional lets the zone be set just for the rows that name one, after the row is built,
    // and keep it in force until the function ends, through the export below.
    std::optional<ScopedTimeZone> tz;
    if (!exportZone.isEmpty())
        tz.emplace(exportZone.constData());
    if (stamp == "unreadable") {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, WorkOrderTempStockExportFormat::toExportFile({row}));
        return;
    }
    QCOMPARE(QString::fromUtf8(WorkOrderTempStockExportFormat::toExportFile({row})).mid(35, 14), stamp);
}

// Scan times around the two clock changes of 2024 in Berlin, each repeated in Etc/GMT-2 as a
// control. Despite its name that zone is two hours ahead of UTC, and its offset never changes, so
// its results follow from plain subtraction.
void TestWorkOrderTempStockRecords::clockChangeScanTimes_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("scanTime");
    QTest::addColumn<QString>("stamp"); // fields 4 and 5
    QTest::addColumn<QString>("updateScanTime"); // of the update body

    // Adds two rows per case, one for each zone, and puts the zone into the row name so that a
    // failure tells them apart.
    const auto add = [](const char *name, const char *time, const char *berlinStamp, const char *berlinUpdate,
                        const char *plusTwoStamp, const char *plusTwoUpdate) {
        QTest::addRow("%s, Europe/Berlin", name)
            << QByteArray("Europe/Berlin") << QString(time) << QString(berlinStamp) << QString(berlinUpdate);
        QTest::addRow("%s, Etc/GMT-2", name)
            << QByteArray("Etc/GMT-2") << QString(time) << QString(plusTwoStamp) << QString(plusTwoUpdate);
    };
    // A local time the clock skipped stands as written; as an instant it reads with
    // the offset in force before the change.
    add("in the spring-forward gap", "2024-03-31T02:30:00", "31032024023000", "2024-03-31T01:30:00.000Z",
        "31032024023000", "2024-03-31T00:30:00.000Z");
    // The repeated hour has two readings; the update checks only that it carries one.
    add("in the repeated autumn hour", "2024-10-27T02:30:00", "27102024023000", "", "27102024023000",
        "2024-10-27T00:30:00.000Z");
    add("UTC just after the change", "2024-03-31T01:30:00Z", "31032024033000", "2024-03-31T01:30:00.000Z",
        "31032024033000", "2024-03-31T01:30:00.000Z");
}

void TestWorkOrderTempStockRecords::clockChangeScanTimes()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, scanTime);
    QFETCH(QString, stamp);
    QFETCH(QString, updateScanTime);
    ScopedTimeZone tz(zone.constData());
    const auto row = rowOf(TempStockTest::stock("s1", {{"scanTime", scanTime.toStdString()}}));
    const QString line = WorkOrderTempStockExportFormat::toExportLine(row);
    QCOMPARE(line.mid(35, 14), stamp);
    QCOMPARE(line.size(), 56);
    QCOMPARE(WorkOrderTempStockExportFormat::toExportFile({row, row}), (line + u'\n' + line).toUtf8());

    UpdateWorkOrderTempStockRequestModel request;
    // Takes the same route as saving: the row's time is parsed into a local date and time, and the
    // request turns it into UTC. Both steps run in the zone set above.
    request.scanTime = row.parsedScanTime();
    const QString sent = QString::fromStdString(request.toJson()["scanTime"].get<std::string>());
    // An empty expectation stands for the repeated hour. At 02:30 in Berlin the offset is either
    // two hours, giving 00:30Z, or one hour, giving 01:30Z, and either one is accepted.
    if (updateScanTime.isEmpty())
        QVERIFY2(sent == "2024-10-27T00:30:00.000Z" || sent == "2024-10-27T01:30:00.000Z", qPrintable(sent));
    else
        QCOMPARE(sent, updateScanTime);
}

// Characters that need a surrogate pair make UTF-16 length differ from the number of characters,
// so padding or cutting by QString::size() would be off by one for each of them.
void TestWorkOrderTempStockRecords::charactersOutsideTheBasicPlane_data()
{
    QTest::addColumn<Json>("overrides");
    QTest::addColumn<QString>("line");

    // U+1F600 takes two UTF-16 units and four UTF-8 bytes; it counts as one character.
    const std::string face = "\xF0\x9F\x98\x80";
    const QString f = QString::fromStdString(face);
    const QString date = QStringLiteral("07032024140509");
    // Nineteen letters and the face make twenty characters but 21 UTF-16 units. A cut at 20 units
    // would split the pair and keep half a character.
    QTest::newRow("part number cut after the character")
        << Json{{"partNumber", "ABCDEFGHIJKLMNOPQRS" + face + "XYZ"}}
        << "0000000123"
           "00042"
           "ABCDEFGHIJKLMNOPQRS"
               + f + date
               + "000005"
                 "1";
    QTest::newRow("part number cut before the character") << Json{{"partNumber", "ABCDEFGHIJKLMNOPQRST" + face}}
                                                          << "0000000123"
                                                             "00042"
                                                             "ABCDEFGHIJKLMNOPQRST"
                                                                 + date
                                                                 + "000005"
                                                                   "1";
    // Two characters, so eighteen blanks follow. The next two rows do the same for zeros in front:
    // four characters leave room for six zeros, and two leave room for three.
    QTest::newRow("part number padded") << Json{{"partNumber", face + "B"}}
                                        << "0000000123"
                                           "00042"
                                               + f + "B                  " + date
                                               + "000005"
                                                 "1";
    QTest::newRow("work order padded") << Json{{"workOrderNumber", face + "123"}}
                                       << "000000" + f
                                              + "123"
                                                "00042"
                                                "AB-12               "
                                              + date
                                              + "000005"
                                                "1";
    QTest::newRow("user number padded") << Json{{"userNumber", "4" + face}}
                                        << "0000000123"
                                           "0004"
                                               + f + "AB-12               " + date
                                               + "000005"
                                                 "1";
}

void TestWorkOrderTempStockRecords::charactersOutsideTheBasicPlane()
{
    QFETCH(Json, overrides);
    QFETCH(QString, line);
    for (const char *zone : {"Europe/Berlin", "Etc/GMT-2"}) {
        ScopedTimeZone tz(zone);
        // 14:05:09 local, whatever the zone.
        Json local = overrides;
        // Replaces the scan time with one that has no zone, so that one expected line serves both
        // zones.
        local["scanTime"] = "2024-03-07T14:05:09";
        const auto row = rowOf(TempStockTest::stock("s1", local));
        QCOMPARE(WorkOrderTempStockExportFormat::toExportLine(row), line);
        const QByteArray file = WorkOrderTempStockExportFormat::toExportFile({row});
        // None of the expected lines contains a question mark, so one in the file would mean that
        // a character was replaced during encoding, as can happen to half of a surrogate pair.
        QVERIFY2(!file.contains('?'), file.constData());
        // Counts code points. The size of the QString would be 57 here, because the face takes two
        // units.
        QCOMPARE(QString::fromUtf8(file).toUcs4().size(), qsizetype(56));
    }
}

// Both zones are ahead of UTC, by one and two hours in winter, so 23:30Z on the last day of 9999
// is already in the year 10000 there.
void TestWorkOrderTempStockRecords::exportFileRefusesALineOfAnotherLength_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("Europe/Berlin") << QByteArray("Europe/Berlin");
    QTest::newRow("Etc/GMT-2") << QByteArray("Etc/GMT-2");
}

// A scan whose local year has five digits would shift the quantity and the status.
void TestWorkOrderTempStockRecords::exportFileRefusesALineOfAnotherLength()
{
    QFETCH(QByteArray, zone);
    ScopedTimeZone tz(zone.constData());
    const auto fine = rowOf(TempStockTest::stock("s1"));
    const auto shifted = rowOf(TempStockTest::stock("s2", {{"scanTime", "9999-12-31T23:30:00Z"}}));
    // The year 10000 makes the stamp 15 characters long instead of 14. The single line is still
    // produced, at 57 characters; it is the file that refuses it, and it does so as a whole even
    // though its first row is fine.
    QCOMPARE(WorkOrderTempStockExportFormat::toExportLine(shifted).size(), 57);
    QVERIFY_THROWS_EXCEPTION(std::length_error, WorkOrderTempStockExportFormat::toExportFile({fine, shifted}));
}

void TestWorkOrderTempStockRecords::exportFileOfManyDistinctValues_data()
{
    QTest::addColumn<QList<Json>>("overrides"); // one per row of the file

    // Every value comes back after all the others: a value written once must be
    // written the same way again, whatever came in between.
    const auto rounds = [](int distinct, const std::function<Json(int)> &change) {
        QList<Json> rows;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < distinct; ++i)
                rows.append(change(i));
        }
        return rows;
    };
    const auto digits = [](int i) { return std::to_string(i); };
    // Mixes missing, plain and non-ASCII numbers: i = 7 gives null, i = 5 gives "é185" and i = 1
    // gives "37". For i = 275 the text "é10175" has six characters, so the field is sometimes
    // wider than its five.
    QTest::newRow("user numbers") << rounds(300, [&](int i) {
        return i % 7 == 0 ? Json{{"userNumber", nullptr}}
                          : Json{{"userNumber", (i % 5 ? "" : "é") + digits(i * 37)}};
    });
    // Every fourth part number has a non-ASCII letter and a tab, which the export turns into a
    // blank. Every tenth is repeated four times; for i = 10 that is "P-79190" four times over, 28
    // characters, which must be cut to 20.
    QTest::newRow("part numbers") << rounds(300, [&](int i) {
        const std::string part = (i % 4 ? "P-" : "Ä\t") + digits(i * 7919);
        return Json{{"partNumber", i % 10 == 0 ? part + part + part + part : part}};
    });
    // The step is 2 days, 14 hours, 4 minutes and 16 seconds, so date and time of day both change
    // from row to row: i = 1 is 02:04:16Z on 4 January, or 13:04:16 in Sydney. The 300 steps reach
    // into 2026 and pass daylight saving changes in both directions.
    QTest::newRow("scan times over two years") << rounds(300, [](int i) {
        const QDateTime scan = QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC).addSecs(i * 223'456);
        return Json{{"scanTime", scan.toString(Qt::ISODate).toStdString()}};
    });
    // Varies two fields at once. Quantities run from -5000 to 6063, so signs and different numbers
    // of digits alternate with the work orders; i = 135 gives -5, which is written as "0000-5".
    QTest::newRow("work orders and quantities") << rounds(300, [&](int i) {
        return Json{{"workOrderNumber", i % 9 == 0 ? digits(i) + "é" : digits(i * 104729)},
                    {"quantity", i * 37 - 5000}};
    });
}

// The file is the rows' lines as each is written alone.
void TestWorkOrderTempStockRecords::exportFileOfManyDistinctValues()
{
    QFETCH(QList<Json>, overrides);
    QList<WorkOrderTempStockViewModel> rows;
    QStringList lines;
    for (const Json &override : overrides) {
        rows.append(rowOf(TempStockTest::stock("s1", override)));
        // Each line is written by itself before the file exists, which gives the expected text
        // without depending on the rows before it in the file.
        lines.append(WorkOrderTempStockExportFormat::toExportLine(rows.last()));
    }
    const QByteArray file = WorkOrderTempStockExportFormat::toExportFile(rows);
    // Splitting at line feeds is reliable because control characters within values were replaced
    // by blanks. The number of pieces is compared first: a failed QCOMPARE leaves the function, so
    // the loop cannot index past the end of the shorter list.
    const QStringList written = QString::fromUtf8(file).split(u'\n');
    QCOMPARE(written.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(written[i], lines[i]);
}

QTEST_MAIN(TestWorkOrderTempStockRecords)
#include "tst_work_order_temp_stock_records.moc"
