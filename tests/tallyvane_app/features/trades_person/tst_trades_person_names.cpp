/*
 * Calls the trades-person controller directly with form values and checks the requests it sends,
 * their order and the toast it shows. An update first renames the user account when the names
 * differ from the row's and a user is known, then stores the person. Each test function and each
 * data row gets a new fixture, registered in a locator of the class's own instead of the global
 * one. The last test reads a record from JSON without any controller.
 */
#include "core/utils/service_locator.h"
#include "features/trades_person/data/models/trades_person_model.h"
#include "features/trades_person/presentation/controllers/trades_person_controller.h"
#include "support/backend_fixture.h"
#include "support/toast_recorder.h"
#include "tallyvane_app/core/records/record_feature_probe.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
// These replies stay the same whatever is sent, so the update test judges the requests and not the
// returned records.
const Json storedPerson{{"tradesPersonId", "t-1"}, {"firstName", "Ann"}, {"lastName", "Lee"}, {"number", "7"}};
const Json storedUser{{"id", "u-1"}, {"firstName", "Ann"}, {"lastName", "Lee"}};

// A null id leaves the optional unset. Passing it through fromLatin1 would instead set it to a
// null string, which counts as having a value.
UsersViewModel user(const char *id, const char *first, const char *last)
{
    UsersViewModel u;
    if (id)
        u.id = QString::fromLatin1(id);
    u.firstName = QString::fromLatin1(first);
    u.lastName = QString::fromLatin1(last);
    return u;
}
} // namespace

// The trades person's names belong to its user account.
class TestTradesPersonNames : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createNeedsAChosenUser();
    void updateRenamesTheUserFirst_data();
    void updateRenamesTheUserFirst();
    void recordReading();

private:
    // QtTest runs all functions on one object, so this locator outlives each fixture. It is
    // declared first and is therefore destroyed after the fixture built on it.
    ServiceLocator m_sl;
    std::unique_ptr<BackendFixture> m_env;
};

void TestTradesPersonNames::init()
{
    m_env = std::make_unique<BackendFixture>(m_sl);
    registerRecordModules(m_sl, m_env->store());
}

void TestTradesPersonNames::cleanup()
{
    m_env.reset();
}

void TestTradesPersonNames::createNeedsAChosenUser()
{
    ToastRecorder recorder;
    // Everything but the user is filled in, so the missing user is the only ground for refusal.
    TradesPersonFormValues form{std::nullopt, "Ann", "Lee", "7", "w-1", "c-1"};
    QVERIFY(!QCoro::waitFor(m_sl.get<TradesPersonController>()->create(form, {})));
    // The check comes before any sending, so a refused create leaves no trace at the back end.
    QVERIFY(m_env->backend().requests().isEmpty());
    QCOMPARE(recorder.lines(), QStringList{"error|-|Please select a user"});
}

void TestTradesPersonNames::updateRenamesTheUserFirst_data()
{
    QTest::addColumn<QString>("rowUserId");
    // The cell type must match the column type exactly, which is why the rows wrap the user in
    // std::optional explicitly.
    QTest::addColumn<std::optional<UsersViewModel>>("chosen");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("userBody"); // "" when no user request
    QTest::addColumn<QString>("personUserId");

    QTest::newRow("only the number changed")
        << "u-1" << std::optional<UsersViewModel>(user("u-1", "Ann", "Lee")) << "Ann"
        << "Lee" << QStringList{"PUT /api/TradesPersons/t-1"} << ""
        << "u-1";
    QTest::newRow("last name changed")
        << "u-1" << std::optional<UsersViewModel>(user("u-1", "Ann", "Lee")) << "Ann"
        << "Leigh" << QStringList{"PUT /api/Users/u-1", "PUT /api/TradesPersons/t-1"}
        << R"({"firstName":"Ann","lastName":"Leigh","email":null,"phoneNumber":null})"
        << "u-1";
    QTest::newRow("row without user, names changed") << "" << std::optional<UsersViewModel>() << "Bo"
                                                     << "Lee" << QStringList{"PUT /api/TradesPersons/t-1"} << ""
                                                     << "";
    // The names equal those of u-2 already, yet the user request goes out, because they differ
    // from the row's Ann Lee.
    QTest::newRow("another user chosen takes its names")
        << "u-1" << std::optional<UsersViewModel>(user("u-2", "Bo", "Kay")) << "Bo"
        << "Kay" << QStringList{"PUT /api/Users/u-2", "PUT /api/TradesPersons/t-1"}
        << R"({"firstName":"Bo","lastName":"Kay","email":null,"phoneNumber":null})"
        << "u-2";
    // With no id on the chosen user, the row's u-1 is used both for the rename and for the
    // person's userId.
    QTest::newRow("chosen user without id keeps the row's")
        << "u-1" << std::optional<UsersViewModel>(user(nullptr, "Ann", "Lee")) << "Anna"
        << "Lee" << QStringList{"PUT /api/Users/u-1", "PUT /api/TradesPersons/t-1"}
        << R"({"firstName":"Anna","lastName":"Lee","email":null,"phoneNumber":null})"
        << "u-1";
}

void TestTradesPersonNames::updateRenamesTheUserFirst()
{
    QFETCH(QString, rowUserId);
    QFETCH(std::optional<UsersViewModel>, chosen);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, requests);
    QFETCH(QString, userBody);
    QFETCH(QString, personUserId);

    // One fallback serves every row: paths below /api/Users/ get the user, all others the person.
    m_env->backend().setFallback([](const ReceivedRequest &request) {
        return ScriptedResponse::json(request.path.startsWith("/api/Users/") ? storedUser : storedPerson);
    });
    ToastRecorder recorder;
    const TradesPersonViewModel row{"t-1", "Ann", "Lee", "7", rowUserId, "c-1", "w-1", std::nullopt, std::nullopt};
    // The number is 8 against the row's 7, so the person has a change to store even where the
    // names stay the same.
    TradesPersonFormValues form{chosen, first, last, "8", "w-1", "c-1"};

    QVERIFY(QCoro::waitFor(m_sl.get<TradesPersonController>()->update(row, form, {})));

    QCOMPARE(m_env->backend().requestLines(), requests);
    // The rename is sent first, so its body is that of the first request.
    if (!userBody.isEmpty())
        QCOMPARE(QString::fromUtf8(m_env->backend().requests().first().body), userBody);
    // The person's request is the last one. Reading userId with at() and as a string demands that
    // it is present and not null, even when it is empty.
    QCOMPARE(QString::fromStdString(m_env->backend().requests().last().json().at("userId").get<std::string>()),
             personUserId);
    // A save of two requests still reports success once.
    QCOMPARE(recorder.lines(), QStringList{"success|Success|TradesPerson updated successfully"});
}

void TestTradesPersonNames::recordReading()
{
    // A numeric number is read as the text 42, while a null id and an absent company both become
    // empty strings. A boolean in a text field is refused with JsonError.
    const TradesPersonModel model = TradesPersonModel::fromJson(Json{{"tradesPersonId", nullptr}, {"number", 42}});
    QCOMPARE(model.number, QStringLiteral("42"));
    QCOMPARE(model.companyId, QString());
    QCOMPARE(model.tradesPersonId, QString());
    QVERIFY_THROWS_EXCEPTION(JsonError, TradesPersonModel::fromJson(Json{{"classificationDescription", true}}));
}

QTEST_MAIN(TestTradesPersonNames)
#include "tst_trades_person_names.moc"
