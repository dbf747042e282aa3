/*
 * Starts one server, signs in to it and checks over its API how processing records are listed,
 * filtered, marked and converted, and how work order times are created in bulk. Each test posts a
 * search request through page(), reads the total and the items from the reply, and often compares
 * them with a second search made after a change. The tests share one server and one signed-in
 * client, so what one test changes is still there for the next. Their order therefore matters: the
 * filter tests on the sent lists need the records that the bulk update converted earlier.
 */
#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"

#include <QDateTime>
#include <QtTest>

#include <algorithm>

using Json = StandinClient::Json;

// The processing lists over the demo data: the bulk sent update converting records, the
// single update only marking them, and the filters of every list.
class TstStandinProcessing : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase first and then the slots in the order they are declared here, so
    // moving a declaration changes the data the later tests meet. The _data slots are not tests
    // themselves; each supplies the rows for the slot of the same name. If initTestCase fails, no
    // test runs.
    void initTestCase();
    void bulkSentUpdateConverts_data();
    void bulkSentUpdateConverts();
    void bulkSentUpdateWithUnknownIdChangesNothing_data();
    void bulkSentUpdateWithUnknownIdChangesNothing();
    void updateOnlyMarksToSend();
    void filtersNarrowTheActiveList();
    void filtersNarrowEveryList_data();
    void filtersNarrowEveryList();
    void demoDataHasTheShapeTheScreensNeed();
    void workOrderTimesInBulk();

private:
    // Posts a search and returns the parsed reply. It is meant for requests that should succeed;
    // tests that expect an error status call the client directly.
    Json page(const QString &path, Json request);
    QStringList ids(const Json &items, const char *key);

    // Declared before the client so that it is destroyed after it: members go in reverse order,
    // and the client never outlives the server it talks to.
    StandinProcess m_server;
    // A pointer because the client needs the server's origin, which initTestCase reads only once
    // the server has started.
    std::unique_ptr<StandinClient> m_client;
};

void TstStandinProcessing::initTestCase()
{
    QVERIFY(m_server.start());
    m_client = std::make_unique<StandinClient>(m_server.origin());
    // A reply with a token shows that the sign-in worked. The same client object is kept for every
    // later request.
    QVERIFY(m_client->signIn(QStringLiteral("timeadmin"), StandinProcess::password()).contains("token"));
}

Json TstStandinProcessing::page(const QString &path, Json request)
{
    // A status other than 200 is only logged, and the reply is returned all the same, so the test
    // then fails at its own check with the path and body already in the output. QVERIFY cannot be
    // used here, as it returns without a value.
    const StandinClient::Reply reply = m_client->post(path, request);
    if (reply.status != 200)
        qWarning() << path << reply.status << reply.body;
    return reply.json();
}

// Keeps the order of the reply. Each item must hold text under the key, since get<std::string>()
// throws on a null or a number.
QStringList TstStandinProcessing::ids(const Json &items, const char *key)
{
    QStringList list;
    for (const Json &item : items)
        list << QString::fromStdString(item[key].get<std::string>());
    return list;
}

void TstStandinProcessing::bulkSentUpdateConverts_data()
{
    // One test body serves times and stocks. The base path is joined with the list path and the
    // bulk path, idKey names the id in a listed record, and bodyKey names the array of ids in the
    // request.
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("convertedList");
    QTest::addColumn<QString>("bulkPath");
    QTest::addColumn<QString>("idKey");
    QTest::addColumn<QString>("bodyKey");
    QTest::newRow("processing times") << "/api/WorkOrderTempTimes"
                                      << "/pagination/converted-temp-times"
                                      << "/workordertemptimes/bulk-update-sent"
                                      << "tempTimeId"
                                      << "tempTimeIds";
    QTest::newRow("processing stocks") << "/api/WorkOrderTempStocks"
                                       << "/pagination/converted-temp-stocks"
                                       << "/workordertempstocks/bulk-update-sent"
                                       << "tempStockId"
                                       << "tempStockIds";
}

void TstStandinProcessing::bulkSentUpdateConverts()
{
    QFETCH(QString, base);
    QFETCH(QString, convertedList);
    QFETCH(QString, bulkPath);
    QFETCH(QString, idKey);
    QFETCH(QString, bodyKey);
    const std::string key = idKey.toStdString();

    const Json active = page(base + QStringLiteral("/pagination"), StandinClient::searchRequest(1, 100));
    const int activeBefore = active["totalCount"].get<int>();
    // The converted list need not start empty, so the test checks the growth of its total and not
    // a fixed number.
    const int convertedBefore =
        page(base + convertedList, StandinClient::searchRequest(1, 100))["totalCount"].get<int>();
    // Three records are taken below, and a shorter list would make the later differences of 3
    // wrong.
    QVERIFY(activeBefore >= 3);
    const QStringList chosen = ids(active["items"], key.c_str()).mid(0, 3);

    // One second of slack on either side keeps the check from failing on a small rounding of the
    // time.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    Json body = Json::object();
    body[bodyKey.toStdString()] = Json::array();
    for (const QString &id : chosen)
        body[bodyKey.toStdString()].push_back(id.toStdString());
    const StandinClient::Reply sent = m_client->post(base + bulkPath, body);
    QCOMPARE(sent.status, 204);
    QVERIFY(sent.contentType.isEmpty());

    // Asks for up to 1000 records, since an id missing from the first 100 alone could simply be on
    // a later page.
    const Json activeAfter = page(base + QStringLiteral("/pagination"), StandinClient::searchRequest(1, 1000));
    QCOMPARE(activeAfter["totalCount"].get<int>(), activeBefore - 3);
    for (const QString &id : chosen)
        QVERIFY(!ids(activeAfter["items"], key.c_str()).contains(id));

    const Json converted = page(base + convertedList, StandinClient::searchRequest(1, 1000));
    QCOMPARE(converted["totalCount"].get<int>(), convertedBefore + 3);
    QHash<QString, Json> firstSendTimes;
    for (const Json &item : converted["items"]) {
        const QString id = QString::fromStdString(item[key].get<std::string>());
        // Records that were converted before this test are passed over; their send times may lie
        // outside the window checked below.
        if (!chosen.contains(id))
            continue;
        firstSendTimes.insert(id, item["sendTime"]);
        QCOMPARE(item["converted"], Json(true));
        QCOMPARE(item["sent"], Json(true));
        const QDateTime sendTime = QDateTime::fromString(
            QString::fromStdString(item["sendTime"].get<std::string>()), Qt::ISODateWithMs);
        QVERIFY(sendTime >= before);
        QVERIFY(sendTime <= QDateTime::currentDateTimeUtc().addSecs(1));
    }
    // Without this count the loop would also pass if none of the chosen records had turned up.
    QCOMPARE(firstSendTimes.size(), 3);

    // The same ids again, as a client repeats a send whose reply it lost: the records
    // keep the send time of the send that converted them.
    // A send a moment later, so that a new send time would differ from every first one.
    QDateTime latest;
    // Finds the newest of the three send times; the null QDateTime it starts from sorts before
    // every valid one.
    for (const Json &time : firstSendTimes)
        latest = std::max(
            latest, QDateTime::fromString(QString::fromStdString(time.get<std::string>()), Qt::ISODateWithMs));
    QTRY_VERIFY(QDateTime::currentDateTimeUtc() > latest);
    QCOMPARE(m_client->post(base + bulkPath, body).status, 204);
    const Json again = page(base + convertedList, StandinClient::searchRequest(1, 1000));
    // A repeated send is accepted with 204 but adds nothing: the total stays at three more than at
    // the start, not six.
    QCOMPARE(again["totalCount"].get<int>(), convertedBefore + 3);
    for (const Json &item : again["items"]) {
        const QString id = QString::fromStdString(item[key].get<std::string>());
        if (firstSendTimes.contains(id))
            QCOMPARE(item["sendTime"], firstSendTimes.value(id));
    }
}

void TstStandinProcessing::bulkSentUpdateWithUnknownIdChangesNothing_data()
{
    // The same rows serve here; convertedList is simply not fetched.
    bulkSentUpdateConverts_data();
}

void TstStandinProcessing::bulkSentUpdateWithUnknownIdChangesNothing()
{
    QFETCH(QString, base);
    QFETCH(QString, bulkPath);
    QFETCH(QString, idKey);
    QFETCH(QString, bodyKey);
    const Json active = page(base + QStringLiteral("/pagination"), StandinClient::searchRequest(1, 1));
    const int activeBefore = active["totalCount"].get<int>();
    Json body = Json::object();
    // The known id comes first on purpose. A server that converted ids one by one would have moved
    // that record before it met the unknown one, and the active total would drop by one.
    body[bodyKey.toStdString()] = Json::array({active["items"][0][idKey.toStdString()], "no-such-id"});
    const StandinClient::Reply reply = m_client->post(base + bulkPath, body);
    QCOMPARE(reply.status, 404);
    // The error names the id that was not found, so a client can tell which one of a batch was
    // refused.
    QVERIFY(reply.errorMessage().contains(QStringLiteral("no-such-id")));
    QCOMPARE(
        page(base + QStringLiteral("/pagination"), StandinClient::searchRequest(1, 1))["totalCount"].get<int>(),
        activeBefore);

    // An id that is no text is the client's fault, and changes nothing either.
    body[bodyKey.toStdString()] = Json::array({active["items"][0][idKey.toStdString()], 7});
    QCOMPARE(m_client->post(base + bulkPath, body).status, 400);
    QCOMPARE(
        page(base + QStringLiteral("/pagination"), StandinClient::searchRequest(1, 1))["totalCount"].get<int>(),
        activeBefore);
}

void TstStandinProcessing::updateOnlyMarksToSend()
{
    const Json active = page(QStringLiteral("/api/WorkOrderTempTimes/pagination"),
                             StandinClient::searchRequest(1, 1));
    // This record stays changed on the server: later tests find it in the active list with a start
    // in March 2024.
    const Json record = active["items"][0];
    const QString id = QString::fromStdString(record["tempTimeId"].get<std::string>());
    // The client writes edited times in local time without a zone.
    const Json update = {{"workOrderNumber", "240010"},
                         {"startDate", "2024-03-05T07:00:00.000"},
                         {"endDate", "2024-03-05T14:30:00.000"},
                         {"classificationId", record["classificationId"]},
                         {"hours", 7.5},
                         {"total", 7.5},
                         {"dailyTotal", 7.5},
                         {"sent", true}};
    const StandinClient::Reply reply = m_client->put(QStringLiteral("/api/WorkOrderTempTimes/") + id, update);
    QCOMPARE(reply.status, 200);
    const Json stored = reply.json();
    QCOMPARE(stored["workOrderNumber"], Json("240010"));
    // Compared as text, so the time must come back exactly as written, with no zone added and no
    // shift.
    QCOMPARE(stored["startTime"], Json("2024-03-05T07:00:00.000"));
    QCOMPARE(stored["endTime"], Json("2024-03-05T14:30:00.000"));
    QCOMPARE(stored["hours"], Json(7.5));
    // The difference from the bulk update: sent becomes true, yet converted stays false and there
    // is no send time.
    QCOMPARE(stored["sent"], Json(true));
    QCOMPARE(stored["converted"], Json(false));
    QCOMPARE(stored["sendTime"], Json(nullptr));

    // An unknown order number inside the body is a bad request, 400, while an unknown record id in
    // the path is 404.
    Json unknownOrder = update;
    unknownOrder["workOrderNumber"] = "999999";
    QCOMPARE(m_client->put(QStringLiteral("/api/WorkOrderTempTimes/") + id, unknownOrder).status, 400);
    QCOMPARE(m_client->put(QStringLiteral("/api/WorkOrderTempTimes/missing"), update).status, 404);
}

void TstStandinProcessing::filtersNarrowTheActiveList()
{
    const QString path = QStringLiteral("/api/WorkOrderTempTimes/pagination");
    // totalCount covers all matches and not just the returned page, so a page of 100 is enough to
    // learn the full size.
    const int all = page(path, StandinClient::searchRequest(1, 100))["totalCount"].get<int>();

    Json byCentre = StandinClient::searchRequest(1, 1000);
    // Lower case on purpose: "fab" has to find the records stored as "FAB".
    byCentre["workCentreCode"] = "fab";
    const Json centre = page(path, byCentre);
    QVERIFY(centre["totalCount"].get<int>() > 0);
    // Being smaller than the whole list proves that the filter left something out and was not
    // ignored.
    QVERIFY(centre["totalCount"].get<int>() < all);
    for (const Json &item : centre["items"])
        QCOMPARE(item["workCentreCode"], Json("FAB"));

    Json byPerson = StandinClient::searchRequest(1, 1000);
    byPerson["tradesPersonNumber"] = "1001";
    const Json person = page(path, byPerson);
    QVERIFY(person["totalCount"].get<int>() > 0);
    for (const Json &item : person["items"])
        QCOMPARE(item["userNumber"], Json("1001"));

    // No record starts later than a day from now, so this lower bound must empty the list.
    Json future = StandinClient::searchRequest(1, 100);
    future["startTimeFrom"] = QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODateWithMs).toStdString();
    QCOMPARE(page(path, future)["totalCount"].get<int>(), 0);
    Json past = StandinClient::searchRequest(1, 100);
    // Far enough back to lie before every record, including the one that updateOnlyMarksToSend
    // moved to 2024.
    past["startTimeTo"] = "2000-01-01T00:00:00.000Z";
    QCOMPARE(page(path, past)["totalCount"].get<int>(), 0);

    Json badTime = StandinClient::searchRequest(1, 100);
    badTime["startTimeFrom"] = "yesterday";
    QCOMPARE(m_client->post(path, badTime).status, 400);
}

void TstStandinProcessing::filtersNarrowEveryList_data()
{
    // timeKey is the field in a record, while fromKey and toKey are the bounds in the request.
    // Times are filtered by startTime and stocks by scanTime.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("timeKey");
    QTest::addColumn<QString>("fromKey");
    QTest::addColumn<QString>("toKey");
    QTest::newRow("active times") << "/api/WorkOrderTempTimes/pagination"
                                  << "startTime"
                                  << "startTimeFrom"
                                  << "startTimeTo";
    QTest::newRow("sent times") << "/api/WorkOrderTempTimes/pagination/converted-temp-times"
                                << "startTime"
                                << "startTimeFrom"
                                << "startTimeTo";
    QTest::newRow("active stocks") << "/api/WorkOrderTempStocks/pagination"
                                   << "scanTime"
                                   << "scanTimeFrom"
                                   << "scanTimeTo";
    QTest::newRow("sent stocks") << "/api/WorkOrderTempStocks/pagination/converted-temp-stocks"
                                 << "scanTime"
                                 << "scanTimeFrom"
                                 << "scanTimeTo";
}

// Each filter the filter row sends, on each list it sends them to: a record's own
// values find it, and every record found carries them.
void TstStandinProcessing::filtersNarrowEveryList()
{
    QFETCH(QString, path);
    QFETCH(QString, timeKey);
    QFETCH(QString, fromKey);
    QFETCH(QString, toKey);
    const Json all = page(path, StandinClient::searchRequest(1, 1000));
    const int total = all["totalCount"].get<int>();
    QVERIFY2(total > 0, "the list has records (the sent lists get theirs from the bulk update above)");
    Json sample;
    for (const Json &item : all["items"]) {
        // Takes the first record with both a user number and a time, because a null in either
        // could not be used as a filter value. If there is none, sample stays null and the check
        // below fails.
        if (item["userNumber"].is_string() && item[timeKey.toStdString()].is_string()) {
            sample = item;
            break;
        }
    }
    QVERIFY(sample.is_object());

    // Sets a single filter on an otherwise plain search, so each result shows the effect of that
    // filter alone.
    const auto filtered = [&](const char *key, const Json &value) {
        Json request = StandinClient::searchRequest(1, 1000);
        request[key] = value;
        return page(path, request);
    };
    // key is the name in the request and field the name in the record; they differ for the person,
    // where tradesPersonNumber is matched against userNumber.
    const auto checkNarrowed = [&](const char *key, const char *field) {
        // The filter row sends codes as typed: another case finds them too.
        const QString typed = QString::fromStdString(sample[field].get<std::string>()).toLower();
        const Json found = filtered(key, typed.toStdString());
        // An empty result would let the loop below pass without comparing anything.
        QVERIFY2(found["totalCount"].get<int>() > 0, key);
        QVERIFY2(found["totalCount"].get<int>() <= total, key);
        for (const Json &item : found["items"]) {
            QVERIFY2(QString::fromStdString(item[field].get<std::string>()).compare(typed, Qt::CaseInsensitive)
                         == 0,
                     key);
        }
    };
    checkNarrowed("workCentreCode", "workCentreCode");
    checkNarrowed("workOrderNumber", "workOrderNumber");
    checkNarrowed("tradesPersonNumber", "userNumber");
    // A well-formed value that matches nothing gives an empty list, not an error.
    QCOMPARE(filtered("workOrderNumber", "no-such-order")["totalCount"], Json(0));

    // The bounds take the record's own time in; a day past it on either side leaves it out.
    const QDateTime time = QDateTime::fromString(
        QString::fromStdString(sample[timeKey.toStdString()].get<std::string>()), Qt::ISODateWithMs);
    QVERIFY(time.isValid());
    // A time without a zone is read as local, so it is turned into UTC to name the same instant:
    // at two hours ahead of UTC, 07:00 becomes 05:00Z. Milliseconds are kept because the bounds
    // are tested at exact equality.
    const auto isoUtc = [](const QDateTime &t) { return t.toUTC().toString(Qt::ISODateWithMs).toStdString(); };
    // The rows do not name the id field, so it is told from the record itself.
    const std::string id = sample.contains("tempTimeId") ? "tempTimeId" : "tempStockId";
    const auto holdsSample = [&](const Json &found) {
        for (const Json &item : found["items"]) {
            if (item[id] == sample[id])
                return true;
        }
        return false;
    };
    // With a record at 07:00 on 5 March, both bounds at that instant keep it, a lower bound on 6
    // March drops it, and so does an upper bound on 4 March.
    QVERIFY(holdsSample(filtered(fromKey.toLatin1().constData(), isoUtc(time))));
    QVERIFY(holdsSample(filtered(toKey.toLatin1().constData(), isoUtc(time))));
    QVERIFY(!holdsSample(filtered(fromKey.toLatin1().constData(), isoUtc(time.addDays(1)))));
    QVERIFY(!holdsSample(filtered(toKey.toLatin1().constData(), isoUtc(time.addDays(-1)))));
    // Posted directly because the status is what matters here: a bound that is no time must be
    // refused with 400.
    QCOMPARE(m_client
                 ->post(path,
                        [&] {
                            Json request = StandinClient::searchRequest(1, 10);
                            request[toKey.toStdString()] = "yesterday";
                            return request;
                        }())
                 .status,
             400);
}

void TstStandinProcessing::demoDataHasTheShapeTheScreensNeed()
{
    const Json active = page(QStringLiteral("/api/WorkOrderTempTimes/pagination"),
                             StandinClient::searchRequest(1, 1000));
    // Must hold even after the bulk update has taken three records out of this list.
    QVERIFY2(active["totalCount"].get<int>() > 100, "the active list runs to a second page of 100");
    int open = 0;
    int overEight = 0;
    for (const Json &item : active["items"]) {
        // A field added to or dropped from the record changes this number, so the test has to
        // change along with the record's shape.
        QCOMPARE(item.size(), size_t(30));
        if (item["endTime"].is_null())
            ++open;
        if (item["hours"].get<double>() > 8.0)
            ++overEight;
    }
    QVERIFY(open > 0);
    QVERIFY(overEight > 0);

    const Json stocks = page(QStringLiteral("/api/WorkOrderTempStocks/pagination"),
                             StandinClient::searchRequest(1, 1000));
    QSet<int> statuses;
    for (const Json &item : stocks["items"])
        statuses.insert(item["status"].get<int>());
    // Equality of sets asks for both: each of the two statuses occurs, and no other does.
    QCOMPARE(statuses, (QSet<int>{1, 2}));
    // A page of 10 still reports 200, as the total does not depend on the page size. These exact
    // totals must follow any change to the demo data.
    QCOMPARE(page(QStringLiteral("/api/WorkOrders/pagination"), StandinClient::searchRequest(1, 10))["totalCount"],
             Json(200));
    QCOMPARE(
        page(QStringLiteral("/api/TradesPersons/pagination"), StandinClient::searchRequest(1, 10))["totalCount"],
        Json(20));
    QCOMPARE(
        page(QStringLiteral("/api/WorkCentres/pagination"), StandinClient::searchRequest(1, 10))["totalCount"],
        Json(3));
    QVERIFY(page(QStringLiteral("/api/WorkOrderTempTimes/raw-times/pagination"),
                 StandinClient::searchRequest(1, 10))["totalCount"]
                .get<int>()
            > 500);
}

void TstStandinProcessing::workOrderTimesInBulk()
{
    const QString list = QStringLiteral("/api/WorkOrderTimes/pagination");
    // Only the total is read, so a page of one record is enough.
    const int before = page(list, StandinClient::searchRequest(1, 1))["totalCount"].get<int>();
    const Json item = {{"OperationNumber", "20"},
                       {"workOrderNumber", "240003"},
                       {"ClassificationId", ""},
                       {"WorkCenterId", ""},
                       {"UserNumber", "1001"},
                       {"UserId", ""},
                       {"Hours", 8.0},
                       {"Total", 8.0},
                       {"DailyTotal", 8.0},
                       {"StartTime", "2024-03-05T07:00:00.000Z"},
                       {"EndTime", "2024-03-05T15:00:00.000Z"}};
    const StandinClient::Reply created = m_client->post(QStringLiteral("/api/WorkOrderTimes/bulk-create"),
                                                        {{"items", Json::array({item, item})}});
    QCOMPARE(created.status, 200);
    QVERIFY(created.json().is_object());
    QCOMPARE(page(list, StandinClient::searchRequest(1, 1))["totalCount"].get<int>(), before + 2);

    // One bad item leaves no half batch behind.
    Json bad = item;
    // This replaces the number copied from item, since the key is spelled the same; JSON keys are
    // case-sensitive, and a capital W would add a second key instead. The good item stands first,
    // so storing items one at a time would raise the total to before + 3.
    bad["workOrderNumber"] = "no-such-order";
    QCOMPARE(
        m_client->post(QStringLiteral("/api/WorkOrderTimes/bulk-create"), {{"items", Json::array({item, bad})}})
            .status,
        400);
    QCOMPARE(page(list, StandinClient::searchRequest(1, 1))["totalCount"].get<int>(), before + 2);

    const StandinClient::Reply single = m_client->post(QStringLiteral("/api/WorkOrderTimes/create"), item);
    QCOMPARE(single.status, 200);
    const Json time = single.json();
    // A work order time has its own shape with 20 fields, apart from the 30 of a processing time.
    QCOMPARE(time.size(), size_t(20));
    QCOMPARE(time["startTime"], Json("2024-03-05T07:00:00.000Z"));
    const QString id = QString::fromStdString(time["timeId"].get<std::string>());
    // Archive and Unarchive are GET requests that differ in their replies: the first answers in
    // plain text, the second with the record as JSON, checked here by its timeId.
    const StandinClient::Reply archived = m_client->get(QStringLiteral("/api/WorkOrderTimes/Archive/") + id);
    QCOMPARE(archived.status, 200);
    QVERIFY(archived.contentType.startsWith("text/plain"));
    QCOMPARE(m_client->get(QStringLiteral("/api/WorkOrderTimes/Unarchive/") + id).json()["timeId"],
             time["timeId"]);
    QVERIFY(m_client->remove(QStringLiteral("/api/WorkOrderTimes/") + id).contentType.startsWith("text/plain"));
    // The second delete of the same id gives 404, which shows that the first one removed the
    // record.
    QCOMPARE(m_client->remove(QStringLiteral("/api/WorkOrderTimes/") + id).status, 404);
}

// Creates the application object before the test object and its members. The include below is
// needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstStandinProcessing)
#include "tst_standin_processing.moc"
