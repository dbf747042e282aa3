/*
 * Sends the three password requests, forgot, reset and change, through their use cases to a
 * scripted back end. Every request meets the same five kinds of reply, which makes fifteen rows.
 * For each row the test checks the path and exact body sent, the answer returned, the toasts shown
 * and what was written to the log. The registry is filled in init against that test's own back end
 * and emptied in cleanup before the back end and preferences go.
 */
#include "auth_test_kit.h"

#include "features/authentication/domain/use_cases/change_password_use_case.h"
#include "features/authentication/domain/use_cases/forgot_password_use_case.h"
#include "features/authentication/domain/use_cases/reset_password_use_case.h"
#include "injection_container.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace AuthTestKit;

class TestPasswordRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void requests_data();
    void requests();

private:
    std::optional<QString> send(const QString &which);

    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
};

void TestPasswordRequests::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    registerAgainst(*m_backend);
}

void TestPasswordRequests::cleanup()
{
    // Emptied first, because the registered services were set up against the back end that is
    // destroyed next.
    sl().reset();
    m_backend.reset();
    m_prefs.reset();
}

std::optional<QString> TestPasswordRequests::send(const QString &which)
{
    if (which == QLatin1String("forgot"))
        return QCoro::waitFor(sl().get<ForgotPasswordUseCase>()->execute(QStringLiteral("bob smith"), {}));
    if (which == QLatin1String("reset")) {
        // An empty token is still sent; the back end decides.
        ResetPasswordRequestModel request{QStringLiteral("bob"), QString(), QStringLiteral("N3w!"),
                                          QStringLiteral("N3w?")};
        // The confirmation "N3w?" differs from "N3w!" and both are expected in the body, so the
        // client passes a mismatch on without stopping it.
        return QCoro::waitFor(sl().get<ResetPasswordUseCase>()->execute(request, {}));
    }
    // Reached for every name other than "forgot" and "reset".
    ChangePasswordRequestModel request{QStringLiteral("0ld"), QStringLiteral("N3w!"), QStringLiteral("N3w!")};
    return QCoro::waitFor(sl().get<ChangePasswordUseCase>()->execute(request, {}));
}

void TestPasswordRequests::requests_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QString>("answer"); // "<none>" for nothing
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("consoleLine"); // "" for none expected

    const struct
    {
        const char *which;
        // The text each request logs when its reply cannot be read. The forgot request logs under
        // resetPasswordRequest, so the name in the log does not match the kind.
        const char *exceptionLine;
    } kinds[] = {{"forgot", "Exception in resetPasswordRequest:"},
                 {"reset", "Exception in resetPassword:"},
                 {"change", "Exception in changePassword:"}};
    for (const auto &kind : kinds) {
        const QString w = QString::fromLatin1(kind.which);
        // A JSON text comes back without its quotes. The next row sends unquoted plain text, which
        // is accepted as it stands.
        QTest::addRow("%s: JSON text", kind.which)
            << w << ScriptedResponse::json(Json("CfDJ8-token")) << "CfDJ8-token" << QStringList{} << "";
        QTest::addRow("%s: plain text", kind.which)
            << w << ScriptedResponse::text("Password changed") << "Password changed" << QStringList{} << "";
        QTest::addRow("%s: empty text", kind.which)
            << w << ScriptedResponse::text("") << "" << QStringList{} << "";
        // A successful reply of the wrong shape gives no answer and no toast. The log line is its
        // only trace, so this is the one kind of row that expects one.
        QTest::addRow("%s: object instead of text", kind.which)
            << w << ScriptedResponse::json(Json{{"token", "t"}}) << "<none>" << QStringList{}
            << QString::fromLatin1(kind.exceptionLine);
        // For a refusal the toast takes its title from the error's tag and its text from the
        // message, giving "error|Reset|Invalid token.".
        QTest::addRow("%s: refused", kind.which)
            << w
            << ScriptedResponse::json(
                   Json{{"errors", Json::array({Json{{"message", "Invalid token."}, {"tag", "Reset"}}})}}, 400)
            << "<none>" << QStringList{"error|Reset|Invalid token."} << "";
    }
}

void TestPasswordRequests::requests()
{
    QFETCH(QString, which);
    QFETCH(ScriptedResponse, response);
    QFETCH(QString, answer);
    QFETCH(QStringList, toasts);
    QFETCH(QString, consoleLine);

    // Bodies are compared byte for byte, so key order and the spelling conformPassword are part of
    // what is checked.
    const QHash<QString, std::pair<QString, QByteArray>> expected{
        {"forgot", {"/api/Authentication/forgotPassword", R"({"userName":"bob smith"})"}},
        {"reset",
         {"/api/Authentication/resetPassword",
          R"({"userName":"bob","token":"","newPassword":"N3w!","conformPassword":"N3w?"})"}},
        {"change",
         {"/api/User/changePassword",
          R"({"currentPassword":"0ld","newPassword":"N3w!","conformPassword":"N3w!"})"}},
    };
    const auto [path, body] = expected.value(which);
    m_backend->on("POST", path, response);

    // Both recorders must exist before the request is sent, or its toasts and log lines would be
    // missed.
    ToastRecorder recorder;
    LogCapture log;
    const auto result = send(which);
    // Exactly one request may have gone out. A mismatch ends the test here, so first() below never
    // runs on an empty list.
    QCOMPARE(m_backend->requestLines(), QStringList{"POST " + path});
    QCOMPARE(m_backend->requests().first().body, body);
    QCOMPARE(result.value_or(QStringLiteral("<none>")), answer);
    QCOMPARE(recorder.lines(), toasts);
    // An empty consoleLine means the row makes no demand on the log, not that the log must be
    // empty.
    if (!consoleLine.isEmpty())
        QVERIFY2(log.contains(consoleLine), qPrintable(log.lines().join(QLatin1Char('\n'))));
    // Neither the passwords nor a reply that may be a token reach the console.
    QVERIFY(!log.contains(QStringLiteral("N3w")));
    QVERIFY(!log.contains(QStringLiteral("CfDJ8")));
}

QTEST_MAIN(TestPasswordRequests)
#include "tst_password_requests.moc"
