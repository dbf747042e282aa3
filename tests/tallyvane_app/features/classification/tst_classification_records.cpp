/*
 * Checks how a classification is read from JSON, written back, compared by id and wired into the
 * service locator. The reading test runs once per data row, which pairs a JSON text with whether
 * it must be accepted and which description must come out. The other tests build their own values,
 * and the wiring test fills a locator of its own and resolves the controller from it without
 * calling it.
 */
#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/classification/classification_injection.h"
#include "features/classification/data/data_sources/classification_remote_data_source.h"
#include "features/classification/data/models/classification_model.h"
#include "features/classification/presentation/controllers/classification_controller.h"
#include "support/test_fixtures.h"

#include <QSet>
#include <QtTest>

class TestClassificationRecords : public QObject
{
    Q_OBJECT
private slots:
    void modelReading_data();
    void modelReading();
    void modelWritesItsKeysInOrder();
    void rowsAreEqualById();
    void controllerIsOneForTheRun();
};

void TestClassificationRecords::modelReading_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<std::optional<QString>>("description");

    QTest::newRow("all three") << R"({"classificationId":"c1","code":"A1","description":"Weld"})" << true
                               << std::optional<QString>("Weld");
    QTest::newRow("no description") << R"({"classificationId":"c1","code":"A1"})" << true
                                    << std::optional<QString>();
    // A null description and a missing one are the same thing to the reader: both give an empty
    // optional.
    QTest::newRow("null description") << R"({"classificationId":"c1","code":"A1","description":null})" << true
                                      << std::optional<QString>();
    // Optional does not mean loosely typed: a description that is present but is not text fails
    // the whole read. In rows that must throw, the description column goes unused, because
    // modelReading returns before comparing it.
    QTest::newRow("numeric description")
        << R"({"classificationId":"c1","code":"A1","description":4})" << false << std::optional<QString>();
    QTest::newRow("no code") << R"({"classificationId":"c1"})" << false << std::optional<QString>();
    QTest::newRow("null id") << R"({"classificationId":null,"code":"A1"})" << false << std::optional<QString>();
    QTest::newRow("numeric code") << R"({"classificationId":"c1","code":7})" << false << std::optional<QString>();
}

void TestClassificationRecords::modelReading()
{
    QFETCH(QString, json);
    QFETCH(bool, reads);
    QFETCH(std::optional<QString>, description);

    const Json value = Json::parse(json.toStdString());
    if (!reads) {
        // The text was parsed above, outside this check, so a malformed row would fail there and
        // not pass for the expected JsonError.
        QVERIFY_THROWS_EXCEPTION(JsonError, ClassificationModel::fromJson(value));
        return;
    }
    const ClassificationModel model = ClassificationModel::fromJson(value);
    QCOMPARE(model.classificationId, QStringLiteral("c1"));
    QCOMPARE(model.code, QStringLiteral("A1"));
    QCOMPARE(model.description, description);
}

void TestClassificationRecords::modelWritesItsKeysInOrder()
{
    const ClassificationModel model{QStringLiteral("c1"), QStringLiteral("A1"), std::nullopt};
    // Comparing the dumped text pins both the key order and the explicit null for a description
    // the model does not have.
    QCOMPARE(QString::fromStdString(model.toJson().dump()),
             QStringLiteral(R"({"classificationId":"c1","code":"A1","description":null})"));
}

void TestClassificationRecords::rowsAreEqualById()
{
    // A processing time's activity type must match the select's loaded item.
    const ClassificationViewModel loaded{QStringLiteral("c1"), QStringLiteral("A1"), QStringLiteral("Weld")};
    // Shares just the id with loaded; code and description differ, so equality can come from
    // nothing else.
    const ClassificationViewModel fromTime{QStringLiteral("c1"), QStringLiteral("OLD"), std::nullopt};
    const ClassificationViewModel other{QStringLiteral("c2"), QStringLiteral("A1"), QStringLiteral("Weld")};
    QVERIFY(loaded == fromTime);
    // QSet looks up by hash first, so equal rows with different hashes could both end up in a set.
    QCOMPARE(qHash(loaded), qHash(fromTime));
    QVERIFY(!(loaded == other));
    // Three go in, but the two with id c1 collapse into one and c2 stays, which leaves 2.
    QCOMPARE(QSet<ClassificationViewModel>({loaded, fromTime, other}).size(), 2);
}

void TestClassificationRecords::controllerIsOneForTheRun()
{
    TestPreferences prefs;
    ServiceLocator sl;
    sl.registerLazySingleton<ApiClient>([store = prefs.store()](ServiceLocator &) {
        return std::make_shared<ApiClient>(store, ApiClientOptions{});
    });
    iniClassificationModuleInjection(sl);
    // Counted before the first get below, so adding or removing a registration in the module means
    // changing this number.
    QCOMPARE(sl.size(), std::size_t(11));
    auto first = sl.get<ClassificationController>();
    QCOMPARE(sl.get<ClassificationController>(), first);
    // The test asked for the controller alone; these two exist because they were built along the
    // way.
    QVERIFY(sl.isCreated<ClassificationRepository>());
    QVERIFY(sl.isCreated<ClassificationRemoteDataSource>());
}

QTEST_MAIN(TestClassificationRecords)
#include "tst_classification_records.moc"
