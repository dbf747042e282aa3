/*
 * Feeds JSON page texts to the temp stock model's reader and checks each against the failure text
 * it should give, an empty text meaning that the page must be read. The rows cover absent and null
 * keys, repeated keys, loosely typed values, extreme numbers and the order in which failures are
 * reported. The checking itself is done by the shared page reading helper, instantiated for this
 * model.
 */
#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"
#include "support/page_reading.h"
#include "temp_stock_test_env.h"

#include <QtTest>

using PageReading::pageText;
using PageReading::text;
using TempStockTest::Json;
using TempStockTest::stock;

// A page of processing stocks reads its records and counters, or fails with the first
// field that cannot be read.
class TestWorkOrderTempStockPageReading : public QObject
{
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
};

void TestWorkOrderTempStockPageReading::reads_data()
{
    const QByteArray good = text(stock("a"));
    // Must come first: it sets up the columns that the rows below fill, as none are declared here.
    PageReading::pageRows(good);

    QTest::newRow("two records") << pageText(
        text(Json::array({stock("a"), stock("b", {{"userId", "u-2"}, {"sent", true}, {"status", 2}})})))
                                 << "";
    // Both spellings, "sendTime" and "SendTime", are keys the reader has to accept.
    QTest::newRow("every key null") << pageText(
        R"([{"tempStockId":null,"userId":null,"userName":null,"firstName":null,"lastName":null,)"
        R"("userNumber":null,"workOrderId":null,"workOrderNumber":null,"workOrderNumberDigit":null,)"
        R"("workCentreId":null,"workCentreCode":null,"workCenterName":null,)"
        R"("workCenterDescription":null,"partNumber":null,"quantity":null,"status":null,)"
        R"("scanTime":null,"sent":null,"sendTime":null,"SendTime":null,"converted":null,"notes":null}])")
                                    << "";
    QTest::newRow("no keys") << pageText("[{}]") << "";
    // The valid record in front shows that reading goes on past the first item and still fails on
    // the second.
    QTest::newRow("a field of the wrong type")
        << pageText("[" + good + "," + text(stock("b", {{"userName", 5}})) + "]")
        << "\"userName\": expected a text";
    // "notes" is wrong too and stands first in the text, yet "quantity" is reported: the reader's
    // own field order decides, not the order of the keys.
    QTest::newRow("the first failing field in reading order")
        << pageText(R"([{"notes":false,"quantity":"5"}])") << "\"quantity\": expected a number";
    // The second item isn't even an object and the third is wrong as well, but the first record's
    // failure wins.
    QTest::newRow("the first failing record")
        << pageText(R"([{"sent":1},3,{"scanTime":1}])") << "\"sent\": expected a boolean";
    // The earlier "quantity" and "userName" have wrong types; being overridden, they must not fail
    // the record.
    QTest::newRow("a repeated key: the last counts")
        << pageText(R"([{"tempStockId":"a","quantity":"5","quantity":3.9,"userName":2,"userName":"Bo"}])") << "";
    QTest::newRow("a repeated key: the last fails")
        << pageText(R"([{"converted":true,"converted":1}])") << "\"converted\": expected a boolean";
    // 18446744073709551615 is the largest unsigned 64-bit number, too big for a signed one.
    QTest::newRow("any value as the text of an id or a code")
        << pageText(R"([{"tempStockId":123,"userId":true,"workOrderId":1.5,"workOrderNumber":-7,)"
                    R"("workCentreCode":18446744073709551615,"partNumber":""}])")
        << "";
    // Objects and arrays are accepted as an id, a part number, a send time or a status, and
    // unknown keys such as "meta" and "extra" are skipped at both levels.
    QTest::newRow("nested values") << QByteArray(
        R"({"meta":{"a":[1,{"b":null}]},"items":[{"tempStockId":{"a":[1,2.5]},)"
        R"("partNumber":[1,{"b":null}],"sendTime":{"at":[1,"x",{"y":true}]},"status":[2],)"
        R"("extra":[[{}]]}],"pageNumber":1,"totalPages":1,"totalCount":1,)"
        R"("hasPreviousPage":false,"hasNextPage":false,"more":[]})")
                                   << "";
    // The counterpart of the row above: "notes" takes a text and nothing looser.
    QTest::newRow("a nested value where a text goes")
        << pageText(R"([{"notes":{"a":1}}])") << "\"notes\": expected a text";
    // Covers a time padded with spaces, a blank "sendTime" beside a filled "SendTime", and a
    // number and a boolean in place of a time; none may fail the page.
    QTest::newRow("send times") << pageText(
        text(Json::array({stock("a", {{"SendTime", " 2024-03-05T10:00:00Z "}}),
                          stock("b", {{"sendTime", "  "}, {"SendTime", "2024-03-05T10:00:00Z"}}),
                          stock("c", {{"sendTime", 5}}), stock("d", {{"sendTime", false}})})))
                                << "";
    // 18446744073709551614 is 2^64 - 2, the same 64 bits as the -2 that follows it.
    QTest::newRow("every form of status")
        << pageText(R"([{"status":2},{"status":"2"},{"status":" Return "},{"status":2.0},{"status":true},)"
                    R"({"status":18446744073709551614},{"status":-2},{"status":"issue"}])")
        << "";
    // 1e300 exceeds any built-in integer type, and 4294967296 is 2^32, which would turn into 0 if
    // simply cut to 32 bits.
    QTest::newRow("numbers truncated and bounded") << pageText(
        R"([{"quantity":3.9,"workOrderNumberDigit":-2.5},{"quantity":1e300,"workOrderNumberDigit":-1e300},)"
        R"({"quantity":4294967296,"workOrderNumberDigit":18446744073709551615}])")
                                                   << "";
    // A null and an empty user name are separate cases, and both leave the name to be built from
    // the other two fields.
    QTest::newRow("the shown name from the first and last names")
        << pageText(text(Json::array({stock("a", {{"userName", nullptr}}), stock("b", {{"userName", ""}})})))
        << "";
}

void TestWorkOrderTempStockPageReading::reads()
{
    PageReading::readsAsExpected<WorkOrderTempStockModel>();
}

// Reading text needs no window system, so the guiless main lets this run without a display.
QTEST_GUILESS_MAIN(TestWorkOrderTempStockPageReading)
#include "tst_work_order_temp_stock_page_reading.moc"
