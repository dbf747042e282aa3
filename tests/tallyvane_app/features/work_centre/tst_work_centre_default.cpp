/*
 * Calls the controller's setDefault without a screen and checks the request line, the body, the
 * returned row and the exact list of toasts. A fallback reply on the scripted back end answers the
 * requests, and the controller comes from a locator that init fills for the fixture's store. The
 * second test overlaps two calls for the same row and expects one request.
 */
#include "core/utils/service_locator.h"
#include "features/work_centre/presentation/controllers/work_centre_controller.h"
#include "support/backend_fixture.h"
#include "support/toast_recorder.h"
#include "tallyvane_app/core/records/record_feature_probe.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
// The space in the id is deliberate: it must reach the path as W%201. The missing description must
// be sent as null, not left out.
const WorkCentreViewModel shop{QStringLiteral("W 1"), QStringLiteral("Shop"), QStringLiteral("S1"), std::nullopt,
                               false};
// Has no description key, unlike the body that is sent; the "on" and "off" rows show that such a
// reply still reads as a row.
Json stored(bool isDefault)
{
    return Json{{"workCentreId", "W 1"}, {"name", "Shop"}, {"code", "S1"}, {"isDefault", isDefault}};
}
} // namespace

// The default switch of a work centre.
class TestWorkCentreDefault : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void switchSendsTheRowAndToasts_data();
    void switchSendsTheRowAndToasts();
    void aSecondSwitchWhileOneRunsSendsNothing();

private:
    // Declared before m_env, so it is destroyed after the fixture that was built on it.
    ServiceLocator m_sl;
    std::unique_ptr<BackendFixture> m_env;
};

void TestWorkCentreDefault::init()
{
    m_env = std::make_unique<BackendFixture>(m_sl);
    registerRecordModules(m_sl, m_env->store());
}

void TestWorkCentreDefault::cleanup()
{
    m_env.reset();
}

void TestWorkCentreDefault::switchSendsTheRowAndToasts_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("toasts");

    const QString failed = QStringLiteral("error|Error|Failed to change default status.");
    QTest::newRow("on") << true << ScriptedResponse::json(stored(true)) << true
                        << QStringList{"success|Success|Work Centre Shop is now the default."};
    QTest::newRow("off") << false << ScriptedResponse::json(stored(false)) << true
                         << QStringList{"success|Success|Default flag removed from Shop."};
    // A refusal gives two toasts in this order: one with the server's message, then the general
    // one.
    QTest::newRow("refused: both toasts") << true << ScriptedResponse::json(Json{{"message", "Nope"}}, 400)
                                          << false << QStringList{"error|-|Error: Nope", failed};
    // Status 200 with nothing but the id: the request went through, but no row can be made from
    // the reply, so it counts as a failure with the general toast alone.
    QTest::newRow("reply does not read")
        << true << ScriptedResponse::json(Json{{"workCentreId", "W 1"}}) << false << QStringList{failed};
}

void TestWorkCentreDefault::switchSendsTheRowAndToasts()
{
    QFETCH(bool, flag);
    QFETCH(ScriptedResponse, response);
    QFETCH(bool, answered);
    QFETCH(QStringList, toasts);

    m_env->backend().setFallback([response](const ReceivedRequest &) { return response; });
    ToastRecorder recorder;
    // A 200 reply that can't be read also logs a warning. Qt Test fails the run if an announced
    // message never comes, so this checks the log as well as silencing it, and must stay
    // conditional.
    if (!answered && response.status == 200)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error updating WorkCentre: .+"));

    // shop has isDefault false throughout, so the "off" run asks for the value the row already
    // has; the request is sent all the same, with the flag taken from the argument.
    const auto row = QCoro::waitFor(m_sl.get<WorkCentreController>()->setDefault(shop, flag, {}));

    QCOMPARE(
        m_env->backend().requestLines(),
        QStringList{
            QStringLiteral("PUT /api/WorkCentres/W%201/%1/set-default-work-centre").arg(flag ? "true" : "false")});
    QCOMPARE(QString::fromUtf8(m_env->backend().requests().first().body),
             QStringLiteral(R"({"name":"Shop","description":null,"code":"S1"})"));
    QCOMPARE(row.has_value(), answered);
    if (row)
        QCOMPARE(row->isDefault, flag);
    // The whole list is compared, so an extra toast or a changed order fails too.
    QCOMPARE(recorder.lines(), toasts);
}

void TestWorkCentreDefault::aSecondSwitchWhileOneRunsSendsNothing()
{
    ScriptedResponse slow = ScriptedResponse::json(stored(true));
    slow.delayMs = 200;
    m_env->backend().setFallback([slow](const ReceivedRequest &) { return slow; });
    auto controller = m_sl.get<WorkCentreController>();

    // Kept without waiting, so the request is still in flight when the second call is made.
    auto first = controller->setDefault(shop, true, {});
    QTRY_VERIFY(controller->isSettingDefault(shop.id));
    // Asks for the opposite flag, so it is no mere repeat; it still comes back empty because a
    // change for this row is running.
    const auto second = QCoro::waitFor(controller->setDefault(shop, false, {}));
    QVERIFY(!second);
    // Waited for before the test returns, so the coroutine does not outlive the fixture that
    // cleanup destroys.
    QVERIFY(QCoro::waitFor(std::move(first)).has_value());
    QCOMPARE(m_env->backend().requests().size(), 1);
    QVERIFY(!controller->isSettingDefault(shop.id));
}

QTEST_MAIN(TestWorkCentreDefault)
#include "tst_work_centre_default.moc"
