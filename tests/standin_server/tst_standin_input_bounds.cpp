/*
 * Starts one server process, signs in once as admin and sends it values at and just past its
 * limits on text length and number range. The setup also takes an existing processing stock as a
 * template and creates a product, whose ids the later tests use. Each table row gives a raw
 * request with placeholders, which the test function fills in before it checks the status and,
 * where the row names one, the message. The last test needs the product's stock to be still zero,
 * so no earlier row may add to it successfully.
 */
#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"

#include <QtTest>

using Json = StandinClient::Json;

// Texts over the length limit and numbers out of their column's range are refused with a
// message before anything is stored; values at the limits pass.
class TstStandinInputBounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void valuesAtAndPastTheirBounds_data();
    void valuesAtAndPastTheirBounds();
    void stockNeverOverflows();

private:
    StandinProcess m_server;
    // Made only once the server runs, as it needs the origin; declared after m_server, so it is
    // destroyed first.
    std::unique_ptr<StandinClient> m_client;
    QByteArray m_stockPath;
    QByteArray m_stockBody; // "{quantity}" stands for the quantity
    QByteArray m_productId;
};

void TstStandinInputBounds::initTestCase()
{
    QVERIFY(m_server.start());
    m_client = std::make_unique<StandinClient>(m_server.origin());
    QVERIFY(m_client->signIn(QStringLiteral("admin"), StandinProcess::password()).contains("token"));

    // Needs at least one processing stock on the server, so it is started without
    // --no-demo-records.
    const Json stock =
        m_client->post(QStringLiteral("/api/WorkOrderTempStocks/pagination"), StandinClient::searchRequest(1, 1))
            .json()["items"][0];
    m_stockPath = "/api/WorkOrderTempStocks/" + QByteArray::fromStdString(stock["tempStockId"].get<std::string>());
    // The other fields are copied from a stored record or fixed, so that the quantity alone
    // decides the outcome.
    Json body = {{"workOrderNumber", stock["workOrderNumber"]},
                 {"partNumber", stock["partNumber"]},
                 {"quantity", 0},
                 {"status", stock["status"]},
                 {"scanTime", "2024-03-05T07:00:00.000Z"},
                 {"sent", false},
                 {"notes", nullptr}};
    // dump() without an indent writes no spaces, which this search relies on. A textual
    // placeholder lets a row send digits exactly as written, even those no Json number could hold.
    m_stockBody = QByteArray::fromStdString(body.dump()).replace("\"quantity\":0", "\"quantity\":{quantity}");

    const Json product =
        m_client
            ->post(QStringLiteral("/api/Products"),
                   {{"name", "Bolts"}, {"description", ""}, {"tags", ""}, {"slug", "bolts"}, {"stock", 0}})
            .json();
    m_productId = QByteArray::fromStdString(product["productId"].get<std::string>());
    QVERIFY(!m_productId.isEmpty());
}

void TstStandinInputBounds::valuesAtAndPastTheirBounds_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path"); // "{stock}" stands for a processing stock
    QTest::addColumn<QByteArray>("body"); // "{quantity}" in a stock path fills the stock body
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const auto named = [](const QString &name, const char *code) {
        return QByteArray::fromStdString(
            Json({{"name", name.toStdString()}, {"code", code}, {"description", nullptr}}).dump());
    };
    const QString tooLong = QStringLiteral("\"name\" is longer than 1000 characters.");
    QTest::newRow("name one past the limit") << QByteArray("POST") << "/api/WorkCentres"
                                             << named(QString(1001, QLatin1Char('n')), "B1") << 400 << tooLong;
    // Characters, not UTF-16 units, count: each of these takes two.
    QString faces;
    // 1000 faces make 2000 UTF-16 units and 4000 UTF-8 bytes, so a limit counted in either would
    // refuse this name.
    for (int i = 0; i < 1000; ++i)
        faces += QString::fromUcs4(U"\U0001F600", 1);
    QTest::newRow("name at the limit, outside the basic plane")
        << QByteArray("POST") << "/api/WorkCentres" << named(faces, "B2") << 200 << QString();
    QTest::newRow("search one past the limit")
        << QByteArray("POST") << "/api/WorkCentres/pagination"
        << QByteArray::fromStdString(StandinClient::searchRequest(1, 10, QString(1001, QLatin1Char('s'))).dump())
        << 400 << QStringLiteral("\"search\" is longer than 1000 characters.");
    QTest::newRow("sign-in name one past the limit")
        << QByteArray("POST") << "/api/Authentication/login"
        << QByteArray::fromStdString(
               Json({{"username", std::string(1001, 'u')}, {"password", "x"}, {"rememberMe", false}}).dump())
        << 400 << QStringLiteral("\"username\" is longer than 1000 characters.");

    const QString quantityRange = QStringLiteral(
        "\"quantity\" must be a whole number from -2147483648 to 2147483647.");
    // Cut to a signed integer this would be -1, which is in range, so a check made after such a
    // conversion would let it pass.
    QTest::newRow("quantity of 2^64 - 1")
        << QByteArray("PUT") << "{stock}" << QByteArray("18446744073709551615") << 400 << quantityRange;
    // The low 32 bits are all zero: narrowed before the check, it would be taken as 0.
    QTest::newRow("quantity of 2^63") << QByteArray("PUT") << "{stock}" << QByteArray("9223372036854775808") << 400
                                      << quantityRange;
    QTest::newRow("quantity one past the client's range")
        << QByteArray("PUT") << "{stock}" << QByteArray("2147483648") << 400 << quantityRange;
    QTest::newRow("quantity one below the client's range")
        << QByteArray("PUT") << "{stock}" << QByteArray("-2147483649") << 400 << quantityRange;
    QTest::newRow("quantity at the client's range")
        << QByteArray("PUT") << "{stock}" << QByteArray("-2147483648") << 200 << QString();
    QTest::newRow("quantity at the top of the client's range")
        << QByteArray("PUT") << "{stock}" << QByteArray("2147483647") << 200 << QString();
    QTest::newRow("quantity not whole") << QByteArray("PUT") << "{stock}" << QByteArray("1.5") << 400
                                        << QStringLiteral("\"quantity\" must be a whole number.");
    // The largest double is about 1.8e308. With an empty message only the status is compared.
    QTest::newRow("quantity past any double")
        << QByteArray("POST") << "/api/Products/add-stock" << QByteArray(R"({"id":"{product}","quantity":1e400})")
        << 400 << QString();
}

void TstStandinInputBounds::valuesAtAndPastTheirBounds()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    if (path == QLatin1String("{stock}")) {
        path = QString::fromLatin1(m_stockPath);
        // In these rows the body is only the number. It goes into a copy, so the template keeps
        // its placeholder for the next row.
        body = QByteArray(m_stockBody).replace("{quantity}", body);
    }
    body.replace("{product}", m_productId);

    const StandinClient::Reply reply = m_client->send(method, path, body);
    // On failure this shows the start of the server's reply, which a plain comparison of the
    // numbers would not.
    QVERIFY2(reply.status == status, reply.body.left(300).constData());
    if (!message.isEmpty())
        QCOMPARE(reply.errorMessage(), message);
}

void TstStandinInputBounds::stockNeverOverflows()
{
    const auto add = [this](double quantity) {
        return m_client->post(QStringLiteral("/api/Products/add-stock"),
                              {{"id", m_productId.toStdString()}, {"quantity", quantity}});
    };
    // One such amount fits in a double, but two make 3.4e308, which would be infinity.
    QCOMPARE(add(1.7e308).status, 200);
    const StandinClient::Reply over = add(1.7e308);
    QCOMPARE(over.status, 400);
    QCOMPARE(over.errorMessage(), QStringLiteral("The stock would be out of range."));

    const Json page =
        m_client->post(QStringLiteral("/api/Products/pagination"), StandinClient::searchRequest(1, 100)).json();
    bool found = false;
    for (const Json &product : page["items"]) {
        if (product["productId"] == m_productId.toStdString()) {
            found = true;
            // Exact equality holds because 0 + 1.7e308 is exactly 1.7e308; it also shows that the
            // refused addition changed nothing.
            QCOMPARE(product["stock"], Json(1.7e308));
        }
    }
    // Without this, a product missing from the first 100 records would leave the stock unchecked
    // and the test would still pass.
    QVERIFY(found);
}

QTEST_MAIN(TstStandinInputBounds)
#include "tst_standin_input_bounds.moc"
