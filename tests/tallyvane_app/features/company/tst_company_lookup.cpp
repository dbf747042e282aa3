/*
 * Looks up one company through the controller and checks the request line, the result and that no
 * toast appears, then checks which objects the service locator keeps. The locator lasts for the
 * whole class, while init puts a new backend fixture and new registrations on it before a test and
 * cleanup drops the fixture afterwards.
 */
#include "core/utils/service_locator.h"
#include "features/company/domain/use_cases/company_use_cases.h"
#include "features/company/presentation/controllers/company_controller.h"
#include "support/backend_fixture.h"
#include "support/toast_recorder.h"
#include "tallyvane_app/core/records/record_feature_probe.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

// One company by id, and the controller made anew at every lookup.
class TestCompanyLookup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void getOneCompany_data();
    void getOneCompany();
    void everyLookupMakesANewController();

private:
    ServiceLocator m_sl;
    // Declared after the locator it is built on, so it is destroyed first.
    std::unique_ptr<BackendFixture> m_env;
};

void TestCompanyLookup::init()
{
    m_env = std::make_unique<BackendFixture>(m_sl);
    registerRecordModules(m_sl, m_env->store());
}

void TestCompanyLookup::cleanup()
{
    // Without this, the next init would build its fixture on the locator while the old one still
    // existed.
    m_env.reset();
}

void TestCompanyLookup::getOneCompany_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name"); // "" for none

    // The space in the id shows that it is escaped in the path: "c 1" becomes c%201.
    const Json north{{"companyId", "c 1"}, {"name", "North"}, {"code", "N"}};
    QTest::newRow("a company") << "c 1" << ScriptedResponse::json(north) << "GET /api/Companies/c%201"
                               << "North";
    // The own-company page asks with what is stored, even the empty text.
    QTest::newRow("empty id asks the collection") << "" << ScriptedResponse::json(north) << "GET /api/Companies/"
                                                  << "North";
    QTest::newRow("not a company") << "c 1" << ScriptedResponse::json(Json::array()) << "GET /api/Companies/c%201"
                                   << "";
}

void TestCompanyLookup::getOneCompany()
{
    QFETCH(QString, id);
    QFETCH(ScriptedResponse, response);
    QFETCH(QString, line);
    QFETCH(QString, name);

    // Answers any path, so a wrong one shows up in the request lines and not as a missing reply.
    m_env->backend().setFallback([response](const ReceivedRequest &) { return response; });
    ToastRecorder recorder;
    // Must be set before the call. It also makes the test fail if the warning does not come.
    if (name.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error getting company: .+"));
    const auto company = QCoro::waitFor(m_sl.get<CompanyController>()->get(id, {}));
    QCOMPARE(m_env->backend().requestLines(), QStringList{line});
    QCOMPARE(company ? company->name : QString(), name);
    QVERIFY(recorder.toasts().isEmpty());
}

void TestCompanyLookup::everyLookupMakesANewController()
{
    auto first = m_sl.get<CompanyController>();
    auto second = m_sl.get<CompanyController>();
    // Both are still held, so different pointers mean two separate objects.
    QVERIFY(first != second);
    // The use cases behind them are made once.
    QVERIFY(m_sl.isCreated<GetCompanyUseCase>());
    QVERIFY(m_sl.isCreated<GetCompaniesUseCase>());
    // Two controllers were made above, yet the locator counts none as created, because it does not
    // keep them.
    QVERIFY(!m_sl.isCreated<CompanyController>());
}

QTEST_MAIN(TestCompanyLookup)
#include "tst_company_lookup.moc"
