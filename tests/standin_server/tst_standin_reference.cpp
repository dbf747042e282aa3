#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"

#include <QtTest>

using Json = StandinClient::Json;

// Columns of type Json in the data table need a metatype to be stored and fetched, and the macro
// has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(StandinClient::Json)

// The reference records: create, update, archive, unarchive and delete with the replies the
// client reads, the default work centre, and product stock.
class TstStandinReference : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lifecycle_data();
    void lifecycle();
    void recordInUseIsNotDeleted();
    void oneDefaultWorkCentre();
    void productStock();

private:
    Json created(const QString &base, const Json &body);
    int count(const QString &path);

    // Declared ahead of the client, so it is destroyed after it and the process outlives its user.
    StandinProcess m_server;
    // Created only once the server has started, because its origin is not known earlier. It
    // carries the current sign-in, so signing in as someone else changes the identity of every
    // later call.
    std::unique_ptr<StandinClient> m_client;
    QString m_workCentreId;
    QString m_classificationId;
    QString m_userId;
};

void TstStandinReference::initTestCase()
{
    // Starting without demo records matters to lifecycle, which expects exactly one archived
    // record at a time.
    QVERIFY(m_server.start({QStringLiteral("--no-demo-records")}));
    m_client = std::make_unique<StandinClient>(m_server.origin());
    QVERIFY(m_client->signIn(QStringLiteral("admin"), StandinProcess::password()).contains("token"));
    // The null description is deliberate: recordInUseIsNotDeleted expects it back as a null
    // workCentreDescription.
    m_workCentreId = QString::fromStdString(
        created(QStringLiteral("/api/WorkCentres"),
                {{"name", "Paint"}, {"description", nullptr}, {"code", "PNT"}})["workCentreId"]
            .get<std::string>());
    m_classificationId = QString::fromStdString(
        created(QStringLiteral("/api/Classifications"),
                {{"code", "INS"}, {"description", "Inspection"}})["classificationId"]
            .get<std::string>());
    // A trades person must point at a user, and the signed-in admin is the one account whose id
    // can be read without a search.
    m_userId = QString::fromStdString(m_client->get(QStringLiteral("/api/User")).json()["id"].get<std::string>());
}

Json TstStandinReference::created(const QString &base, const Json &body)
{
    // A failed create only logs here, because QVERIFY and QCOMPARE return without a value and
    // cannot be used in a function that returns one. The caller then fails on the key it misses,
    // with the status and body already in the log.
    const StandinClient::Reply reply = m_client->post(base, body);
    if (reply.status != 200)
        qWarning() << base << reply.status << reply.body;
    return reply.json();
}

int TstStandinReference::count(const QString &path)
{
    // Reads totalCount instead of counting the returned items, so the page size does not cap the
    // answer.
    return m_client->post(path, StandinClient::searchRequest(1, 10)).json()["totalCount"].get<int>();
}

// Each row gives an endpoint, the key of its id, the body to create, the body to update with, and
// the fields the update reply must show.
void TstStandinReference::lifecycle_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("idKey");
    QTest::addColumn<Json>("create");
    QTest::addColumn<Json>("update");
    QTest::addColumn<Json>("expected");

    // The description of two spaces must come back as it was sent, neither trimmed nor turned into
    // null.
    QTest::newRow("activity type") << "/api/Classifications"
                                   << "classificationId" << Json{{"code", "A1"}, {"description", nullptr}}
                                   << Json{{"code", "A2"}, {"description", "  "}}
                                   << Json{{"code", "A2"}, {"description", "  "}};
    QTest::newRow("work centre")
        << "/api/WorkCentres"
        << "workCentreId" << Json{{"name", "Stores"}, {"description", nullptr}, {"code", "STO"}}
        << Json{{"name", "Stores yard"}, {"code", "STY"}, {"description", "Outside"}}
        << Json{{"name", "Stores yard"}, {"code", "STY"}, {"description", "Outside"}, {"isDefault", false}};
    // The create body has no name key at all, and the MAC address is free text that must be stored
    // without a format check. Here companyId is the string "1", whereas a product carries the
    // number 1.
    QTest::newRow("reader, without name")
        << "/api/Readers"
        << "readerId" << Json{{"number", "R9"}, {"macAddress", nullptr}}
        << Json{{"name", "Gate"}, {"number", "R10"}, {"macAddress", "whatever typed"}}
        << Json{{"name", "Gate"}, {"number", "R10"}, {"macAddress", "whatever typed"}, {"companyId", "1"}};
    QTest::newRow("company") << "/api/Companies"
                             << "companyId" << Json{{"name", "North"}, {"code", "NTH"}, {"description", nullptr}}
                             << Json{{"name", "South"}, {"code", "STH"}, {"description", nullptr}}
                             << Json{{"name", "South"}, {"code", "STH"}, {"description", nullptr}};
}

// The steps build on each other: the updated reply is the yardstick for the restored record, and
// the final delete leaves the record type clean again.
void TstStandinReference::lifecycle()
{
    QFETCH(QString, base);
    QFETCH(QString, idKey);
    QFETCH(Json, create);
    QFETCH(Json, update);
    QFETCH(Json, expected);
    // Companies are a super-user's to create and archive.
    if (base.endsWith(QLatin1String("Companies")))
        QVERIFY(m_client->signIn(QStringLiteral("superuser"), StandinProcess::password()).contains("token"));
    // A failing check returns from the function at once, so the admin sign-in is restored by a
    // guard. Without it, a failure in the company row would leave later tests running as the
    // super-user.
    const auto restoreAdmin = qScopeGuard(
        [this] { m_client->signIn(QStringLiteral("admin"), StandinProcess::password()); });

    const Json record = created(base, create);
    QVERIFY(record.contains(idKey.toStdString()));
    const QString id = QString::fromStdString(record[idKey.toStdString()].get<std::string>());
    // Posting the same body again has to clash. This must come before the update, which changes
    // the code or number and so would free the old value, as with A1 becoming A2.
    QCOMPARE(m_client->post(base, create).status, 409);

    const StandinClient::Reply updated = m_client->put(base + QLatin1Char('/') + id, update);
    QCOMPARE(updated.status, 200);
    // Only the listed keys are compared, so the reply may hold more, such as the record's id.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(updated.json()[it.key()], it.value());

    // Taken after the create and compared relatively, since set-up may already have added a record
    // of this type. With 2 active, archiving must leave 1 and unarchiving must bring back 2.
    const int active = count(base + QStringLiteral("/pagination"));
    // The client spells some of these "Archive/"; the service reads either.
    const StandinClient::Reply archived = m_client->get(base + QStringLiteral("/Archive/") + id);
    QCOMPARE(archived.status, 200);
    QVERIFY(archived.contentType.startsWith("text/plain"));
    QVERIFY(!archived.body.isEmpty());
    QCOMPARE(count(base + QStringLiteral("/pagination")), active - 1);
    QCOMPARE(count(base + QStringLiteral("/archived-pagination")), 1);

    const StandinClient::Reply restored = m_client->get(base + QStringLiteral("/unarchive/") + id);
    QCOMPARE(restored.status, 200);
    // The whole body is compared, so a trip through the archive may not alter a single field.
    QCOMPARE(restored.json(), updated.json());
    QCOMPARE(count(base + QStringLiteral("/pagination")), active);

    const StandinClient::Reply deleted = m_client->remove(base + QLatin1Char('/') + id);
    QCOMPARE(deleted.status, 200);
    QVERIFY(deleted.contentType.startsWith("text/plain"));
    // Neither a second delete nor an update finds the record, so the delete removed it instead of
    // archiving it.
    QCOMPARE(m_client->remove(base + QLatin1Char('/') + id).status, 404);
    QCOMPARE(m_client->put(base + QLatin1Char('/') + id, update).status, 404);
}

void TstStandinReference::recordInUseIsNotDeleted()
{
    const Json person = created(QStringLiteral("/api/TradesPersons"),
                                {{"workCentreId", m_workCentreId.toStdString()},
                                 {"number", "42"},
                                 {"userId", m_userId.toStdString()},
                                 {"classificationId", m_classificationId.toStdString()}});
    // The reply resolves the linked ids into text: null from the set-up work centre, "Inspection"
    // from the classification and the first name from the user.
    QCOMPARE(person["workCentreDescription"], Json(nullptr));
    QCOMPARE(person["classificationDescription"], Json("Inspection"));
    QCOMPARE(person["firstName"], Json("Priya"));
    // Both deletes are refused while the person refers to them. The work centre must survive, as
    // oneDefaultWorkCentre uses it again.
    QCOMPARE(m_client->remove(QStringLiteral("/api/WorkCentres/") + m_workCentreId).status, 409);
    QCOMPARE(m_client->remove(QStringLiteral("/api/Classifications/") + m_classificationId).status, 409);
    // The number is new and the other ids are valid, which leaves the unknown work centre as the
    // reason for the 400.
    QCOMPARE(
        m_client
            ->post(QStringLiteral("/api/TradesPersons"), {{"workCentreId", "nope"},
                                                          {"number", "43"},
                                                          {"userId", m_userId.toStdString()},
                                                          {"classificationId", m_classificationId.toStdString()}})
            .status,
        400);
    QCOMPARE(m_client
                 ->remove(QStringLiteral("/api/TradesPersons/")
                          + QString::fromStdString(person["tradesPersonId"].get<std::string>()))
                 .status,
             200);
}

void TstStandinReference::oneDefaultWorkCentre()
{
    const Json second = created(QStringLiteral("/api/WorkCentres"),
                                {{"name", "Welding"}, {"description", nullptr}, {"code", "WLD"}});
    const QString secondId = QString::fromStdString(second["workCentreId"].get<std::string>());
    const Json body = {{"name", "Paint"}, {"description", nullptr}, {"code", "PNT"}};
    // The first placeholder is the work centre's id and the second the wanted flag; the record's
    // own fields still travel in the body.
    const QString path = QStringLiteral("/api/WorkCentres/%1/%2/set-default-work-centre");

    QCOMPARE(m_client->put(path.arg(m_workCentreId, QStringLiteral("true")), body).json()["isDefault"],
             Json(true));
    const Json secondBody = {{"name", "Welding"}, {"description", nullptr}, {"code", "WLD"}};
    const StandinClient::Reply moved = m_client->put(path.arg(secondId, QStringLiteral("true")), secondBody);
    QCOMPARE(moved.json()["isDefault"], Json(true));
    // Both centres were set to true in turn, yet one flag may remain: giving it to Welding has to
    // clear it on Paint.
    int defaults = 0;
    const Json centres =
        m_client->post(QStringLiteral("/api/WorkCentres/pagination"), StandinClient::searchRequest(1, 10)).json();
    for (const Json &centre : centres["items"])
        defaults += centre["isDefault"].get<bool>() ? 1 : 0;
    QCOMPARE(defaults, 1);
    // The flag can also be taken away without naming a successor, which leaves no default.
    QCOMPARE(m_client->put(path.arg(secondId, QStringLiteral("false")), secondBody).json()["isDefault"],
             Json(false));
    // A flag other than true or false is refused instead of being read as false.
    QCOMPARE(m_client->put(path.arg(secondId, QStringLiteral("maybe")), secondBody).status, 400);
}

// Follows one product's stock: 5 plus 3 gives 8, minus 2 gives 6, and the two refused changes come
// last.
void TstStandinReference::productStock()
{
    const Json product = created(
        QStringLiteral("/api/Products"),
        {{"name", "Bearing"}, {"description", ""}, {"tags", ""}, {"slug", ""}, {"stock", 5.0}});
    QCOMPARE(product["stock"], Json(5.0));
    // The company and the active flag were not in the request, so the server fills them in.
    QCOMPARE(product["companyId"], Json(1));
    QCOMPARE(product["active"], Json(true));
    const std::string id = product["productId"].get<std::string>();

    const StandinClient::Reply added = m_client->post(QStringLiteral("/api/Products/add-stock"),
                                                      {{"id", id}, {"quantity", 3.0}});
    QCOMPARE(added.status, 200);
    QCOMPARE(added.json(), Json({{"id", id}, {"stock", 8}}));
    QCOMPARE(m_client->post(QStringLiteral("/api/Products/remove-stock"), {{"id", id}, {"quantity", 2.0}})
                 .json()["stock"],
             Json(6));
    // Taking 7 from 6 would leave -1, so the request is refused.
    QCOMPARE(m_client->post(QStringLiteral("/api/Products/remove-stock"), {{"id", id}, {"quantity", 7.0}}).status,
             400);
    QCOMPARE(m_client->post(QStringLiteral("/api/Products/add-stock"), {{"id", id}, {"quantity", 0.0}}).status,
             400);
    QCOMPARE(m_client->remove(QStringLiteral("/api/Products/") + QString::fromStdString(id)).status, 200);
}

QTEST_MAIN(TstStandinReference)
#include "tst_standin_reference.moc"
