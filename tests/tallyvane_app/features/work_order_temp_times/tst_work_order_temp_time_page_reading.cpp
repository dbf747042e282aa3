#include "core/pagination/page_reader.h"
#include "core/pagination/paginated_result.h"
#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"
#include "temp_time_test_support.h"

#include <QtTest>

using namespace TempTimeTest;

namespace {
using Model = WorkOrderTempTimeModel;

// What one road made of a reply: "<malformed>", the failure's text, or "" and the page.
struct Reading
{
    QString failure;
    PaginatedResult<Model> page;
};

Reading viaTree(const QByteArray &text)
{
    const Json tree = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (tree.is_discarded())
        return {QStringLiteral("<malformed>"), {}};
    try {
        if (!tree.is_object())
            throw JsonError("expected a JSON object");
        return {QString(), PaginatedResult<Model>::fromJson(tree, &Model::fromJson)};
    } catch (const std::exception &error) {
        return {QString::fromUtf8(error.what()), {}};
    }
}

Reading viaText(const QByteArray &text)
{
    PageReader<Model, Model::Reader> reader;
    if (!reader.parse(text))
        return {QStringLiteral("<malformed>"), {}};
    try {
        return {QString(), reader.take()};
    } catch (const std::exception &error) {
        return {QString::fromUtf8(error.what()), {}};
    }
}

QByteArray text(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

// A page around items given as text, with its counters.
QByteArray pageText(const QByteArray &items)
{
    return R"({"items":)" + items
           + R"(,"pageNumber":2,"totalPages":3,"totalCount":250,"hasPreviousPage":true,"hasNextPage":true})";
}
} // namespace

// A page read straight from the reply's text is what the tree of the reply gives: the
// same records, counters and failures, and malformed text is malformed on both roads.
class TestWorkOrderTempTimePageReading : public QObject
{
    Q_OBJECT
private slots:
    void sameAsTree_data();
    void sameAsTree();
};

void TestWorkOrderTempTimePageReading::sameAsTree_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("failure");

    const QByteArray good = text(record("a"));
    QTest::newRow("two records") << text(page(Json::array({record("a"), record("b", {{"sent", true}})}), 2, true))
                                 << "";
    QTest::newRow("empty page") << QByteArray(R"({"items":[],"pageNumber":1,"totalPages":0,"totalCount":0,)"
                                              R"("hasPreviousPage":false,"hasNextPage":false})")
                                << "";
    Json noNext = page(Json::array({record("a")}), 1, false);
    noNext.erase("hasNextPage");
    QTest::newRow("no hasNextPage") << text(noNext) << "\"hasNextPage\": expected a boolean";
    Json nullCount = page(Json::array(), 1, false);
    nullCount["totalCount"] = nullptr;
    QTest::newRow("totalCount null") << text(nullCount) << "\"totalCount\": expected an integer";
    nullCount["totalCount"] = 1.5;
    QTest::newRow("totalCount with a fraction") << text(nullCount) << "\"totalCount\": expected an integer";
    nullCount["totalCount"] = Json{{"n", 1}};
    QTest::newRow("totalCount an object") << text(nullCount) << "\"totalCount\": expected an integer";
    QTest::newRow("items an object") << pageText(good) << "\"items\": expected an array";
    QTest::newRow("items null") << pageText("null") << "\"items\": expected a value";
    QTest::newRow("no items") << QByteArray(R"({"pageNumber":1,"totalPages":1,"totalCount":0,)"
                                            R"("hasPreviousPage":false,"hasNextPage":false})")
                              << "\"items\": expected a value";
    QTest::newRow("an item not an object") << pageText("[" + good + ",3]") << "\"items\": expected objects";
    QTest::newRow("a field of the wrong type")
        << pageText("[" + good + "," + text(record("b", {{"operationNumber", 20}})) + "]")
        << "\"operationNumber\": expected a text";
    QTest::newRow("the first failing field in reading order")
        << pageText(R"([{"hours":"8","operationNumber":20}])") << "\"operationNumber\": expected a text";
    QTest::newRow("the first failing record")
        << pageText(R"([{"sent":"x"},3,{"hours":"8"}])") << "\"sent\": expected a boolean";
    QTest::newRow("a repeated key: the last counts")
        << pageText(R"([{"tempTimeId":"a","hours":"8","hours":6.5,"userName":2,"userName":"Bo"}])") << "";
    QTest::newRow("repeated items: the last counts")
        << QByteArray(R"({"items":[3],"items":[{"tempTimeId":"a"}],)"
                      R"("pageNumber":1,"totalPages":1,"totalCount":1,)"
                      R"("hasPreviousPage":false,"hasNextPage":false})")
        << "";
    QTest::newRow("nested values") << QByteArray(R"({"meta":{"a":[1,{"b":null}]},"items":[{"tempTimeId":"a",)"
                                                 R"("sendTime":{"at":[1,"x",{"y":true}]},"extra":[[{}]],)"
                                                 R"("hours":7}],"pageNumber":1,"totalPages":1,"totalCount":1,)"
                                                 R"("hasPreviousPage":false,"hasNextPage":false,"more":[]})")
                                   << "";
    QTest::newRow("SendTime when sendTime is null")
        << pageText(text(Json::array({record("a", {{"SendTime", " 2024-03-05T10:00:00Z "}})}))) << "";
    QTest::newRow("numbers of every kind")
        << pageText(R"([{"workOrderNumberDigit":4294967296,"operatorNumberDigit":-3,"hours":7,"total":-1.25e2}])")
        << "";
    QTest::newRow("a digit with a fraction")
        << pageText(R"([{"workOrderNumberDigit":1.0}])") << "\"workOrderNumberDigit\": expected an integer";
    QTest::newRow("an array") << QByteArray("[1,{\"items\":[]}]") << "expected a JSON object";
    QTest::newRow("a text") << QByteArray("\"page\"") << "expected a JSON object";
    QTest::newRow("null") << QByteArray("null") << "expected a JSON object";
    QTest::newRow("cut short") << QByteArray(R"({"items":[{"tempTimeId":"a")") << "<malformed>";
    QTest::newRow("text after the page") << pageText("[]") + " x"
                                         << "<malformed>";
    QTest::newRow("malformed after an unusable value")
        << QByteArray(R"({"items":[3],"pageNumber":tru})") << "<malformed>";
}

void TestWorkOrderTempTimePageReading::sameAsTree()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, failure);

    const Reading tree = viaTree(reply);
    const Reading read = viaText(reply);
    QCOMPARE(tree.failure, failure);
    QCOMPARE(read.failure, failure);
    QCOMPARE(read.page.items.size(), tree.page.items.size());
    for (qsizetype i = 0; i < tree.page.items.size(); ++i) {
        QCOMPARE(read.page.items[i].sendTime, tree.page.items[i].sendTime);
        QVERIFY(static_cast<const WorkOrderTempTimeFields &>(read.page.items[i])
                == static_cast<const WorkOrderTempTimeFields &>(tree.page.items[i]));
    }
    QCOMPARE(read.page.pageNumber, tree.page.pageNumber);
    QCOMPARE(read.page.totalPages, tree.page.totalPages);
    QCOMPARE(read.page.totalCount, tree.page.totalCount);
    QCOMPARE(read.page.hasPreviousPage, tree.page.hasPreviousPage);
    QCOMPARE(read.page.hasNextPage, tree.page.hasNextPage);
}

QTEST_GUILESS_MAIN(TestWorkOrderTempTimePageReading)
#include "tst_work_order_temp_time_page_reading.moc"
