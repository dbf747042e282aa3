/*
 * Each row pairs the raw bytes of one page with the error expected from reading it, an empty text
 * standing for a page that reads. reads() runs once per row and leaves fetching the row and
 * comparing to a shared helper, told only which model to read.
 */
#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"
#include "support/page_reading.h"
#include "temp_time_test_support.h"

#include <QtTest>

using namespace TempTimeTest;
using PageReading::pageText;
using PageReading::text;

// A page of processing times reads its records and counters, or fails with the first
// field that cannot be read.
class TestWorkOrderTempTimePageReading : public QObject
{
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
};

void TestWorkOrderTempTimePageReading::reads_data()
{
    const QByteArray good = text(record("a"));
    // Must come before the first newRow: nothing in this function adds the columns, and QtTest
    // needs them before a row.
    PageReading::pageRows(good);
    QTest::newRow("two records") << text(page(Json::array({record("a"), record("b", {{"sent", true}})}), 2, true))
                                 << "";
    QTest::newRow("a field of the wrong type")
        << pageText("[" + good + "," + text(record("b", {{"operationNumber", 20}})) + "]")
        << "\"operationNumber\": expected a text";
    // hours is wrong too and stands first in the text, so the order meant is the reader's own.
    QTest::newRow("the first failing field in reading order")
        << pageText(R"([{"hours":"8","operationNumber":20}])") << "\"operationNumber\": expected a text";
    QTest::newRow("the first failing record")
        << pageText(R"([{"sent":"x"},3,{"hours":"8"}])") << "\"sent\": expected a boolean";
    // The earlier values have the wrong type, so a value may be refused only when no later one
    // replaces it.
    QTest::newRow("a repeated key: the last counts")
        << pageText(R"([{"tempTimeId":"a","hours":"8","hours":6.5,"userName":2,"userName":"Bo"}])") << "";
    QTest::newRow("nested values") << QByteArray(R"({"meta":{"a":[1,{"b":null}]},"items":[{"tempTimeId":"a",)"
                                                 R"("sendTime":{"at":[1,"x",{"y":true}]},"extra":[[{}]],)"
                                                 R"("hours":7}],"pageNumber":1,"totalPages":1,"totalCount":1,)"
                                                 R"("hasPreviousPage":false,"hasNextPage":false,"more":[]})")
                                   << "";
    QTest::newRow("SendTime when sendTime is null")
        << pageText(text(Json::array({record("a", {{"SendTime", " 2024-03-05T10:00:00Z "}})}))) << "";
    // 4294967296 is 2 to the 32nd, one more than 32 bits can hold; -1.25e2 is -125.
    QTest::newRow("numbers of every kind")
        << pageText(R"([{"workOrderNumberDigit":4294967296,"operatorNumberDigit":-3,"hours":7,"total":-1.25e2}])")
        << "";
    // 1.0 is refused although its value is whole.
    QTest::newRow("a digit with a fraction")
        << pageText(R"([{"workOrderNumberDigit":1.0}])") << "\"workOrderNumberDigit\": expected an integer";
}

void TestWorkOrderTempTimePageReading::reads()
{
    PageReading::readsAsExpected<WorkOrderTempTimeModel>();
}

QTEST_GUILESS_MAIN(TestWorkOrderTempTimePageReading)
#include "tst_work_order_temp_time_page_reading.moc"
