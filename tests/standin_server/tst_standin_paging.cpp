/*
 * Starts one server process, fills it through its HTTP API with 250 classifications and one work
 * centre, and checks what the list endpoints answer about them. The setup keeps a local copy of
 * the codes and descriptions, so the search test can count the expected matches itself. The tests
 * share the server and run in the order of their declaration, and several expect exactly 250
 * classifications. A test that adds one therefore has to take it out again, and a refused request
 * must leave the count as it was.
 */
#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"

#include <QtTest>

using Json = StandinClient::Json;

// Paging arithmetic, search and sort of the list endpoints, and how malformed requests are
// answered.
class TstStandinPaging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageKeys_data();
    void pageKeys();
    void searchMatching_data();
    void searchMatching();
    void searchColumnAndSortComeFromFixedLists();
    void pagesFollowEveryChange();
    void malformedBodies_data();
    void malformedBodies();
    void oversizedBodyIsRefused();
    void unknownRoutes();

private:
    // Posts a search request to the classifications list and answers its totalCount, or -1 when
    // the status is not 200.
    int listed(const Json &request);

    // Declared before the client, so it is destroyed after it and the client never outlives its
    // server.
    StandinProcess m_server;
    std::unique_ptr<StandinClient> m_client;
    // Filled in step with m_descriptions: the same index in both lists belongs to the same record.
    QStringList m_codes;
    QStringList m_descriptions;
};

// A failure in here makes Qt Test skip the tests, so they can rely on the full set of records.
void TstStandinPaging::initTestCase()
{
    QVERIFY(m_server.start({QStringLiteral("--no-demo-records")}));
    m_client = std::make_unique<StandinClient>(m_server.origin());
    QVERIFY(m_client->signIn(QStringLiteral("admin"), StandinProcess::password()).contains("token"));

    for (int i = 1; i <= 250; ++i) {
        // Padding to three digits makes text order equal number order: 7 becomes "A-007", which
        // sorts before "A-012" and "A-250". The sort and page checks depend on that.
        m_codes << QStringLiteral("A-%1").arg(i, 3, 10, QLatin1Char('0'));
        // Odd numbers get "Rework", even ones "Setup", so a description search can match one half
        // without the other.
        m_descriptions << (i % 2 ? QStringLiteral("Rework %1").arg(i) : QStringLiteral("Setup %1").arg(i));
        const StandinClient::Reply created = m_client->post(
            QStringLiteral("/api/Classifications"),
            {{"code", m_codes.last().toStdString()}, {"description", m_descriptions.last().toStdString()}});
        QCOMPARE(created.status, 200);
    }
    // The single record behind the "1 record" rows. The null description must be accepted as well.
    QCOMPARE(m_client
                 ->post(QStringLiteral("/api/WorkCentres"),
                        {{"name", "Machining"}, {"description", nullptr}, {"code", "MCH"}})
                 .status,
             200);
}

int TstStandinPaging::listed(const Json &request)
{
    const StandinClient::Reply reply = m_client->post(QStringLiteral("/api/Classifications/pagination"), request);
    // No real count is negative, so a failed request shows up as a mismatch in the caller's
    // comparison, even where 0 matches are expected.
    if (reply.status != 200)
        return -1;
    return reply.json()["totalCount"].get<int>();
}

void TstStandinPaging::pageKeys_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("pageNumber");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("totalPages");
    QTest::addColumn<int>("totalCount");
    QTest::addColumn<bool>("hasPreviousPage");
    QTest::addColumn<bool>("hasNextPage");

    // The setup creates no reader, which makes this the empty list.
    const QString none = QStringLiteral("/api/Readers/pagination");
    const QString one = QStringLiteral("/api/WorkCentres/pagination");
    const QString many = QStringLiteral("/api/Classifications/pagination");
    // An empty list has 0 pages, not one empty page, although page 1 may still be asked for.
    QTest::newRow("0 records") << none << 1 << 0 << 0 << 0 << false << false;
    QTest::newRow("1 record") << one << 1 << 1 << 1 << 1 << false << false;
    // With 100 records a page, 250 records need 3 pages (2.5 rounded up), and the last one holds
    // 250 - 200 = 50.
    QTest::newRow("250 records, page 1") << many << 1 << 100 << 3 << 250 << false << true;
    QTest::newRow("250 records, page 2") << many << 2 << 100 << 3 << 250 << true << true;
    QTest::newRow("250 records, page 3") << many << 3 << 50 << 3 << 250 << true << false;
    // A page past the end is no error: the answer is 200 with no items and the true totals, and
    // hasPreviousPage stays true.
    QTest::newRow("250 records, past the end") << many << 4 << 0 << 3 << 250 << true << false;
    // The work centre was never archived, so the archived list must not count it.
    QTest::newRow("1 record, archived list")
        << QStringLiteral("/api/WorkCentres/archived-pagination") << 1 << 0 << 0 << 0 << false << false;
}

void TstStandinPaging::pageKeys()
{
    QFETCH(QString, path);
    QFETCH(int, pageNumber);
    const StandinClient::Reply reply = m_client->post(path, StandinClient::searchRequest(pageNumber, 100));
    QCOMPARE(reply.status, 200);
    const Json page = reply.json();

    std::vector<std::string> keys;
    for (auto it = page.begin(); it != page.end(); ++it)
        keys.push_back(it.key());
    // Comparing vectors checks the order of the keys as well as their names, and an extra key
    // fails too. The expected order is not alphabetical, so Json has to iterate in the order of
    // the reply.
    QCOMPARE(keys, (std::vector<std::string>{"items", "pageNumber", "totalPages", "totalCount", "hasPreviousPage",
                                             "hasNextPage"}));
    // QTEST compares the value with the column of that name in the current data row.
    QTEST(int(page["items"].size()), "items");
    QCOMPARE(page["pageNumber"].get<int>(), pageNumber);
    QTEST(page["totalPages"].get<int>(), "totalPages");
    QTEST(page["totalCount"].get<int>(), "totalCount");
    QTEST(page["hasPreviousPage"].get<bool>(), "hasPreviousPage");
    QTEST(page["hasNextPage"].get<bool>(), "hasNextPage");
}

void TstStandinPaging::searchMatching_data()
{
    QTest::addColumn<QString>("search");
    // Matches the ten codes A-120 to A-129. A-012 is not among them, since the text must occur as
    // it stands.
    QTest::newRow("code, other letter case") << QStringLiteral("a-12");
    // Matches 55 records: Setup 10 to 18 and Setup 100 to 198, even numbers only. "Rework 1" is
    // odd and stays out.
    QTest::newRow("description") << QStringLiteral("setup 1");
    QTest::newRow("one record") << QStringLiteral("A-250");
    QTest::newRow("no record") << QStringLiteral("zzz");
    // If the search text reached an SQL LIKE unescaped, "%" would match all 250 records and "A_0"
    // the 99 codes from A-001 to A-099. Taken literally, both match none.
    QTest::newRow("percent is no wildcard") << QStringLiteral("%");
    QTest::newRow("underscore is no wildcard") << QStringLiteral("A_0");
    QTest::newRow("blank matches all") << QStringLiteral("   ");
}

void TstStandinPaging::searchMatching()
{
    QFETCH(QString, search);
    // The expected count follows the rule under test: blanks around the text do not count, and the
    // empty text that is left of "   " is contained in each record.
    const QString needle = search.trimmed();
    int expected = 0;
    for (qsizetype i = 0; i < m_codes.size(); ++i) {
        if (m_codes.at(i).contains(needle, Qt::CaseInsensitive)
            || m_descriptions.at(i).contains(needle, Qt::CaseInsensitive))
            ++expected;
    }
    // The page size of 10 does not limit the result, because totalCount covers the matches on all
    // pages.
    QCOMPARE(listed(StandinClient::searchRequest(1, 10, search)), expected);
}

void TstStandinPaging::searchColumnAndSortComeFromFixedLists()
{
    // "A-0" occurs in the codes A-001 to A-099 and in no description, so the chosen column decides
    // between 99 matches and 0.
    Json request = StandinClient::searchRequest(1, 10, QStringLiteral("A-0"));
    request["searchColumn"] = "description";
    QCOMPARE(listed(request), 0);
    request["searchColumn"] = "code";
    QCOMPARE(listed(request), 99);

    Json sorted = StandinClient::searchRequest(1, 1);
    sorted["sortColumnName"] = "code";
    sorted["sortDirection"] = "desc";
    const StandinClient::Reply last = m_client->post(QStringLiteral("/api/Classifications/pagination"), sorted);
    QCOMPARE(last.status, 200);
    QCOMPARE(last.json()["items"][0]["code"], Json("A-250"));

    // A column name outside the fixed list is refused with 400, not ignored, so no part of it can
    // end up in a query.
    Json injected = StandinClient::searchRequest(1, 1);
    injected["sortColumnName"] = "code; DROP TABLE classifications";
    const StandinClient::Reply refused = m_client->post(QStringLiteral("/api/Classifications/pagination"),
                                                        injected);
    QCOMPARE(refused.status, 400);
    QVERIFY(!refused.errorMessage().isEmpty());
    Json unknownColumn = StandinClient::searchRequest(1, 1, QStringLiteral("x"));
    unknownColumn["searchColumn"] = "password_hash";
    QCOMPARE(m_client->post(QStringLiteral("/api/Users/paginated-list"), unknownColumn).status, 400);
    // The classifications are still there in full after the refused requests.
    QCOMPARE(listed(StandinClient::searchRequest(1, 1)), 250);
}

// Pages asked again after a change show it at once: none is answered from the list as it was.
void TstStandinPaging::pagesFollowEveryChange()
{
    const auto page = [this](int number) {
        return m_client
            ->post(QStringLiteral("/api/Classifications/pagination"), StandinClient::searchRequest(number, 100))
            .json();
    };
    // Answers the code of the record whose description sorts last, or an empty string if the
    // request fails.
    const auto sortedByDescription = [this]() -> QString {
        Json request = StandinClient::searchRequest(1, 1);
        request["sortColumnName"] = "description";
        request["sortDirection"] = "desc";
        const StandinClient::Reply reply = m_client->post(QStringLiteral("/api/Classifications/pagination"),
                                                          request);
        return reply.status == 200 ? QString::fromStdString(reply.json()["items"][0]["code"].get<std::string>())
                                   : QString();
    };
    QCOMPARE(page(1)["items"][0]["code"], "A-001");
    QCOMPARE(page(3)["items"].size(), size_t(50));
    // Descriptions sort as text, so "Setup 98" comes after "Setup 250": "9" is greater than "2".
    QCOMPARE(sortedByDescription(), QStringLiteral("A-098"));

    // This record comes first by code and last by description, so it must change both orders. It
    // is created last, which also shows that the default order follows the code, not the time of
    // creation.
    const StandinClient::Reply created = m_client->post(QStringLiteral("/api/Classifications"),
                                                        {{"code", "A-000"}, {"description", "Setup 999"}});
    QCOMPARE(created.status, 200);
    const QString id = QString::fromStdString(created.json()["classificationId"].get<std::string>());
    QCOMPARE(page(1)["items"][0]["code"], "A-000");
    QCOMPARE(page(1)["totalCount"], 251);
    QCOMPARE(page(3)["items"].size(), size_t(51));
    // Each record moves down one place: page 3 now starts at A-200 and its 51 items overlap
    // nothing, as pages 1 and 2 still hold 100 each.
    QCOMPARE(page(3)["items"][50]["code"], "A-250");
    QCOMPARE(sortedByDescription(), QStringLiteral("A-000"));

    // Archiving alone takes the record off this list. The removal at the end then deletes it from
    // the archive too.
    QCOMPARE(m_client->get(QStringLiteral("/api/Classifications/archive/") + id).status, 200);
    QCOMPARE(page(1)["items"][0]["code"], "A-001");
    QCOMPARE(page(1)["totalCount"], 250);
    QCOMPARE(page(3)["items"].size(), size_t(50));
    QCOMPARE(sortedByDescription(), QStringLiteral("A-098"));
    QCOMPARE(m_client->remove(QStringLiteral("/api/Classifications/") + id).status, 200);
}

void TstStandinPaging::malformedBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    const QString notJson = QStringLiteral("The request body is not valid JSON.");
    const QString notObject = QStringLiteral("The request body must be a JSON object.");
    QTest::newRow("cut off") << QByteArray(R"({"pageNumber": 1,)") << notJson;
    // An empty body is invalid JSON, not a request with default values.
    QTest::newRow("empty") << QByteArray() << notJson;
    QTest::newRow("list") << QByteArray("[1, 2]") << notObject;
    QTest::newRow("text") << QByteArray(R"("page")") << notObject;
    QTest::newRow("page number of the wrong kind") << QByteArray(R"({"pageNumber": "1", "pageSize": 10})")
                                                   << QStringLiteral("\"pageNumber\" must be a whole number.");
    // The brackets are balanced, so the text is valid JSON and depth is the one reason to refuse
    // it. A recursive parser could run out of stack on 100000 levels.
    QTest::newRow("nested deeper than any request")
        << "{\"pageNumber\": 1, \"search\": " + QByteArray(100000, '[') + QByteArray(100000, ']') + '}'
        << QStringLiteral("The request body nests deeper than any request needs.");
    QTest::newRow("search of the wrong kind")
        << QByteArray(R"({"pageNumber": 1, "search": 5})") << QStringLiteral("\"search\" must be a text.");
}

void TstStandinPaging::malformedBodies()
{
    QFETCH(QByteArray, body);
    // Sends the raw bytes, since a body built from a Json value could not be malformed.
    const StandinClient::Reply reply = m_client->send("POST", QStringLiteral("/api/Classifications/pagination"),
                                                      body);
    QCOMPARE(reply.status, 400);
    QTEST(reply.errorMessage(), "message");
}

void TstStandinPaging::oversizedBodyIsRefused()
{
    // Valid JSON with a text of 2 MiB, so the refusal can only be about size.
    const QByteArray body = R"({"code": ")" + QByteArray(2 * 1024 * 1024, 'x') + R"("})";
    const StandinClient::Reply reply = m_client->send("POST", QStringLiteral("/api/Classifications"), body);
    QCOMPARE(reply.status, 413);
    QCOMPARE(reply.errorMessage(), QStringLiteral("The request body is too large."));
    QCOMPARE(listed(StandinClient::searchRequest(1, 1)), 250);
}

void TstStandinPaging::unknownRoutes()
{
    const StandinClient::Reply missing = m_client->get(QStringLiteral("/api/Nothing"));
    QCOMPARE(missing.status, 404);
    QVERIFY(!missing.errorMessage().isEmpty());
    // A known path with the wrong method answers 405, unlike the unknown path above with its 404.
    QCOMPARE(m_client->get(QStringLiteral("/api/Classifications/pagination")).status, 405);
    // An encoded "/" stays inside its segment: an id that does not exist, not another route.
    const StandinClient::Reply encoded = m_client->remove(QStringLiteral("/api/Classifications/a%2Farchive"));
    QCOMPARE(encoded.status, 404);
    // The message shows that the classification handler answered, not the fallback for unknown
    // routes.
    QCOMPARE(encoded.errorMessage(), QStringLiteral("Classification not found."));
}

QTEST_MAIN(TstStandinPaging)
#include "tst_standin_paging.moc"
