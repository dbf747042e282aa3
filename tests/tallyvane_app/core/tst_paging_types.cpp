/*
 * Checks how a page reply is parsed into typed items with counters, and how three kinds of search
 * request are written as JSON bodies. Parsing goes through PaginatedResult::fromJson, which takes
 * the item parser as an argument; the failure rows start from one valid reply and spoil a single
 * field of it. The body tests fill in request fields and compare the dumped text, so key order,
 * nulls and left-out keys all count. Times are given both in UTC and as local time that has to be
 * converted.
 */
#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "support/test_fixtures.h"

#include <QtTest>

namespace {
// A small item type that can fail: fromJson needs code to be a string, which lets a malformed row
// break one item inside an otherwise good page.
struct Row
{
    QString code;
    static Row fromJson(const Json &json) { return Row{JsonX::requireString(json, "code")}; }
};

// The three counters differ from each other, so a mix-up between them shows in the tests.
const char *validPage =
    R"({"items":[{"code":"A"},{"code":"B"}],"pageNumber":2,"totalPages":3,"totalCount":25,"hasPreviousPage":true,"hasNextPage":true})";

// Comparing text rather than Json values makes key order part of the check.
QString dump(const Json &json)
{
    return QString::fromStdString(json.dump());
}
} // namespace

class TestPagingTypes : public QObject
{
    Q_OBJECT
private slots:
    void pageParses();
    void emptyPage();
    void malformedPagesFail_data();
    void malformedPagesFail();
    void mapKeepsCounters();

    void searchRequestBody_data();
    void searchRequestBody();
    void processingTimeBody_data();
    void processingTimeBody();
    void processingStockBody();
    void localTimeGoesAsUtc();
};

void TestPagingTypes::pageParses()
{
    const auto page = PaginatedResult<Row>::fromJson(Json::parse(validPage), &Row::fromJson);
    QCOMPARE(page.items.size(), 2);
    QCOMPARE(page.items.at(0).code, QStringLiteral("A"));
    QCOMPARE(page.items.at(1).code, QStringLiteral("B"));
    QCOMPARE(page.pageNumber, 2);
    QCOMPARE(page.totalPages, 3);
    QCOMPARE(page.totalCount, 25);
    QVERIFY(page.hasPreviousPage);
    QVERIFY(page.hasNextPage);
}

void TestPagingTypes::emptyPage()
{
    // Zero totalPages with an empty items array is a valid page, not an error.
    const auto page = PaginatedResult<Row>::fromJson(
        Json::parse(
            R"({"items":[],"pageNumber":1,"totalPages":0,"totalCount":0,"hasPreviousPage":false,"hasNextPage":false})"),
        &Row::fromJson);
    QVERIFY(page.items.isEmpty());
    QCOMPARE(page.totalCount, 0);
    QVERIFY(!page.hasNextPage);
}

void TestPagingTypes::malformedPagesFail_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // JSON text; "-" removes the key

    QTest::newRow("no hasNextPage") << "hasNextPage"
                                    << "-";
    QTest::newRow("null totalCount") << "totalCount"
                                     << "null";
    QTest::newRow("totalCount with a fraction") << "totalCount"
                                                << "25.5";
    // Whole in value but written as a floating-point number, so it is refused just like 25.5.
    QTest::newRow("totalCount as 25.0") << "totalCount"
                                        << "25.0";
    QTest::newRow("pageNumber as text") << "pageNumber"
                                        << R"("2")";
    QTest::newRow("hasPreviousPage as 0") << "hasPreviousPage"
                                          << "0";
    QTest::newRow("no items") << "items"
                              << "-";
    QTest::newRow("items an object") << "items"
                                     << R"({"code":"A"})";
    // The first item is good; one bad entry must fail the page rather than be skipped.
    QTest::newRow("item not an object") << "items"
                                        << R"([{"code":"A"},"B"])";
    QTest::newRow("item the parser refuses") << "items"
                                             << R"([{"code":"A"},{"code":7}])";
}

void TestPagingTypes::malformedPagesFail()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    // Parsed anew for each row, so a row spoils one field while the rest stay valid.
    Json reply = Json::parse(validPage);
    if (value == QLatin1String("-"))
        reply.erase(key.toStdString());
    else
        reply[key.toStdString()] = Json::parse(value.toStdString());
    // Any standard exception passes, since the failure may come from the page's own fields or from
    // Row::fromJson.
    QVERIFY_THROWS_EXCEPTION(std::exception, PaginatedResult<Row>::fromJson(reply, &Row::fromJson));
}

void TestPagingTypes::mapKeepsCounters()
{
    const auto page = PaginatedResult<Row>::fromJson(Json::parse(validPage), &Row::fromJson);
    // map turns the items from Row into QString through the lambda, "A" to "a", and must carry the
    // counters and flags over to the new page.
    const auto codes = page.map<QString>([](const Row &row) { return row.code.toLower(); });
    QCOMPARE(codes.items, (QList<QString>{"a", "b"}));
    QCOMPARE(codes.pageNumber, 2);
    QCOMPARE(codes.totalPages, 3);
    QCOMPARE(codes.totalCount, 25);
    QVERIFY(codes.hasPreviousPage && codes.hasNextPage);
}

void TestPagingTypes::searchRequestBody_data()
{
    QTest::addColumn<QString>("search"); // "-" for none
    QTest::addColumn<QString>("body");
    // Unset base fields are written as null instead of being left out.
    QTest::newRow("no search text")
        << "-"
        << R"({"pageNumber":2,"pageSize":10,"search":null,"searchColumn":null,"sortColumnName":null,"sortDirection":null})";
    QTest::newRow("search text")
        << "ab c"
        << R"({"pageNumber":2,"pageSize":10,"search":"ab c","searchColumn":null,"sortColumnName":null,"sortDirection":null})";
}

void TestPagingTypes::searchRequestBody()
{
    QFETCH(QString, search);
    QFETCH(QString, body);
    SearchRequest request;
    request.pageNumber = 2;
    request.pageSize = 10;
    // For "-" the optional stays empty, so the null in the body comes from an unset field and not
    // from an empty text.
    if (search != QLatin1String("-"))
        request.search = search;
    QCOMPARE(dump(request.toJson()), body);
}

void TestPagingTypes::processingTimeBody_data()
{
    QTest::addColumn<bool>("from");
    QTest::addColumn<bool>("to");
    QTest::addColumn<QString>("workCentre"); // "-" for none
    QTest::addColumn<QString>("workOrder");
    QTest::addColumn<QString>("tradesPerson");
    QTest::addColumn<QString>("extra"); // what follows the six base keys

    QTest::newRow("nothing set") << false << false << "-"
                                 << "-"
                                 << "-"
                                 << "";
    // Unlike the base fields, these codes vanish from the body when blank: an empty text, three
    // spaces and a tab all count as blank.
    QTest::newRow("blank codes left out") << false << false << ""
                                          << "   "
                                          << "\t"
                                          << "";
    // Whitespace decides whether a code is blank, but nothing is trimmed: " WC1 " goes out with
    // both spaces. The expected text puts workCentreCode before tradesPersonNumber, so
    // alphabetically sorted keys would fail.
    QTest::newRow("codes kept as typed, in wire order")
        << false << false << " WC1 "
        << "WO-9"
        << "T7"
        << R"(,"workCentreCode":" WC1 ","workOrderNumber":"WO-9","tradesPersonNumber":"T7")";
    // The unset startTimeTo is left out altogether, not written as null.
    QTest::newRow("only the lower bound") << true << false << "-"
                                          << "-"
                                          << "-"
                                          << R"(,"startTimeFrom":"2024-03-04T14:00:00.000Z")";
    // Milliseconds are part of the format: 14:00 is written as 14:00:00.000Z, and the .999 of the
    // upper bound must survive.
    QTest::newRow("both bounds and a code")
        << true << true << "-"
        << "-"
        << "T7"
        << R"(,"startTimeFrom":"2024-03-04T14:00:00.000Z","startTimeTo":"2024-03-05T13:59:59.999Z","tradesPersonNumber":"T7")";
}

void TestPagingTypes::processingTimeBody()
{
    QFETCH(bool, from);
    QFETCH(bool, to);
    QFETCH(QString, workCentre);
    QFETCH(QString, workOrder);
    QFETCH(QString, tradesPerson);
    QFETCH(QString, extra);
    // "-" becomes no value, while "" stays a present but empty string; the row with blank codes
    // needs that difference.
    auto opt = [](const QString &s) { return s == QLatin1String("-") ? std::nullopt : std::optional<QString>(s); };
    WorkOrderTempTimeSearchRequest request;
    request.pageNumber = 1;
    request.pageSize = 100;
    if (from)
        request.startTimeFrom = QDateTime(QDate(2024, 3, 4), QTime(14, 0), Qt::UTC);
    if (to)
        request.startTimeTo = QDateTime(QDate(2024, 3, 5), QTime(13, 59, 59, 999), Qt::UTC);
    request.workCentreCode = opt(workCentre);
    request.workOrderNumber = opt(workOrder);
    request.tradesPersonNumber = opt(tradesPerson);
    // Left without its closing brace so that extra can follow inside the object; with an empty
    // extra the brace simply closes the six base keys.
    const QString base =
        R"({"pageNumber":1,"pageSize":100,"search":null,"searchColumn":null,"sortColumnName":null,"sortDirection":null)";
    QCOMPARE(dump(request.toJson()), base + extra + QLatin1Char('}'));
}

void TestPagingTypes::processingStockBody()
{
    // The fields are set in another order than the expected body has them, tradesPersonNumber
    // before workOrderNumber, so the order has to come from toJson. The blank workCentreCode and
    // the unset scanTimeFrom are left out.
    WorkOrderTempStockSearchRequest request;
    request.pageNumber = 3;
    request.pageSize = 100;
    request.search = QStringLiteral("x");
    request.scanTimeTo = QDateTime(QDate(2024, 3, 4), QTime(14, 0), Qt::UTC);
    request.tradesPersonNumber = QStringLiteral("T7");
    request.workCentreCode = QStringLiteral("  ");
    request.workOrderNumber = QStringLiteral("WO-9");
    QCOMPARE(
        dump(request.toJson()),
        QStringLiteral(
            R"({"pageNumber":3,"pageSize":100,"search":"x","searchColumn":null,"sortColumnName":null,"sortDirection":null,)"
            R"("scanTimeTo":"2024-03-04T14:00:00.000Z","workOrderNumber":"WO-9","tradesPersonNumber":"T7"})"));
}

void TestPagingTypes::localTimeGoesAsUtc()
{
    // Ten hours ahead of UTC, no daylight saving.
    ScopedTimeZone zone("Australia/Brisbane");
    WorkOrderTempTimeSearchRequest request;
    // Midnight on 5 March, ten hours ahead, is 14:00 on 4 March in UTC, so the date changes too.
    // Putting a Z on the local time without converting would give 00:00 on the 5th. The zone has
    // to be in place before this line and stay until the toJson calls are done.
    request.startTimeFrom = QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime);
    QCOMPARE(request.toJson()["startTimeFrom"], Json("2024-03-04T14:00:00.000Z"));
    WorkOrderTempStockSearchRequest stock;
    stock.scanTimeFrom = QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime);
    QCOMPARE(stock.toJson()["scanTimeFrom"], Json("2024-03-04T14:00:00.000Z"));
}

QTEST_MAIN(TestPagingTypes)
#include "tst_paging_types.moc"
