/*
 * Checks the JSON that a reader create request is turned into, and how a reader record without an
 * id is read back. The bodies are compared as dumped text, so key order and the difference between
 * a missing key and null count as much as the values. No back end or window takes part: the tests
 * build and read the models directly.
 */
#include "features/reader/data/models/create_reader_model.h"
#include "features/reader/data/models/reader_model.h"
#include "features/reader/domain/entities/reader_entity.h"

#include <QtTest>

// What differs for readers: a body that leaves out an empty name, records without id.
class TestReaderRequests : public QObject
{
    Q_OBJECT
private slots:
    void bodies_data();
    void bodies();
    void aRecordWithoutIdReadsWithTheEmptyId();
};

void TestReaderRequests::bodies_data()
{
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<std::optional<QString>>("mac");
    QTest::addColumn<QString>("body");

    // An absent name and an empty one end the same way, with no name key, while an absent address
    // is written as null.
    QTest::newRow("no name, no address")
        << std::optional<QString>() << std::optional<QString>() << R"({"number":"7","macAddress":null})";
    QTest::newRow("a blank name is sent") << std::optional<QString>(" ") << std::optional<QString>("zz")
                                          << R"({"name":" ","number":"7","macAddress":"zz"})";
    QTest::newRow("empty name left out") << std::optional<QString>("") << std::optional<QString>("AA:BB")
                                         << R"({"number":"7","macAddress":"AA:BB"})";
}

void TestReaderRequests::bodies()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(std::optional<QString>, mac);
    QFETCH(QString, body);
    const CreateReaderModel request{name, QStringLiteral("7"), mac};
    QCOMPARE(QString::fromStdString(request.toJson().dump()), body);
}

void TestReaderRequests::aRecordWithoutIdReadsWithTheEmptyId()
{
    const ReaderModel model = ReaderModel::fromJson(Json{{"number", "7"}, {"companyId", "c"}});
    QCOMPARE(ReaderEntity::fromModel(model).readerId, QString());
    // A missing id is tolerated, but a companyId of the wrong type throws instead of being read as
    // empty text.
    QVERIFY_THROWS_EXCEPTION(JsonError, ReaderModel::fromJson(Json{{"number", "7"}, {"companyId", 3}}));
}

QTEST_MAIN(TestReaderRequests)
#include "tst_reader_requests.moc"
