/*
 * Exercises reading and updating the user and changing the password, from UserController down to
 * the requests that reach a scripted backend. init() registers the real objects against that
 * backend, and each case scripts one reply, calls the controller and compares the result, the
 * toasts and, for the two POST calls, the exact request body. Models are compared as JSON text, so
 * the order of keys and explicit nulls are part of what is checked. Failures must come back as an
 * empty result and not as an exception.
 */
#include "auth_test_kit.h"

#include "features/authentication/presentation/controllers/user_controller.h"
#include "injection_container.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace AuthTestKit;

namespace {
// The keys stand in the order in which toJson() writes them. getUser() compares the dumped text,
// so moving one here would break the "user" row.
const Json user{{"id", "u-1"},       {"firstName", "Ada"},  {"lastName", "Byron"},
                {"userName", "ada"}, {"email", "ada@x.io"}, {"phoneNumber", nullptr},
                {"role", "Admin"},   {"licenseeId", "l-1"}, {"tenantId", "t-1"}};

QString dump(const std::optional<UserViewModel> &model)
{
    return model ? QString::fromStdString(model->toJson().dump()) : QStringLiteral("<none>");
}
} // namespace

// The profile popup's road: controller, use cases, repository, data source, API client.
class TestUserProfile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void getUser_data();
    void getUser();
    void updateUser_data();
    void updateUser();
    void changePassword_data();
    void changePassword();

private:
    std::shared_ptr<UserController> controller() { return sl().get<UserController>(); }

    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
};

void TestUserProfile::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    registerAgainst(*m_backend);
}

// The registered objects go first because they were set up against the backend, which must still
// exist while they are destroyed.
void TestUserProfile::cleanup()
{
    sl().reset();
    m_backend.reset();
    m_prefs.reset();
}

void TestUserProfile::getUser_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("consoleLines");

    // An error passes through three layers on its way up, and each adds its own line. The failing
    // rows expect all three, so a layer that swallowed the error would be noticed.
    const QStringList layers{
        "Error fetching user:", "Repository error fetching user:", "Use case error fetching user:"};
    QTest::newRow("user") << ScriptedResponse::json(user) << QString::fromStdString(user.dump()) << QStringList{};
    // A reply with nothing but an id is accepted: the other eight fields become none, and toJson()
    // writes them out as null.
    QTest::newRow("missing keys are none")
        << ScriptedResponse::json(Json{{"id", "u-1"}})
        << R"({"id":"u-1","firstName":null,"lastName":null,"userName":null,"email":null,"phoneNumber":null,"role":null,"licenseeId":null,"tenantId":null})"
        << QStringList{};
    QTest::newRow("number where text belongs") << ScriptedResponse::json(Json{{"id", 1}}) << "<none>" << layers;
    QTest::newRow("array reply") << ScriptedResponse::json(Json::array()) << "<none>" << layers;
    QTest::newRow("server error") << ScriptedResponse::json(Json{{"message", "down"}}, 500) << "<none>" << layers;
}

void TestUserProfile::getUser()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(QString, result);
    QFETCH(QStringList, consoleLines);
    m_backend->on("GET", "/api/User", response);
    LogCapture log;
    QCOMPARE(dump(QCoro::waitFor(controller()->getUser({}))), result);
    for (const QString &line : consoleLines)
        QVERIFY2(log.contains(line), qPrintable(line));
}

void TestUserProfile::updateUser_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<bool>("updated");
    QTest::addColumn<QStringList>("toasts");

    // The server answers with "ADA" while the form says "Augusta", so the result tells which of
    // the two the controller keeps.
    Json changedByServer = user;
    changedByServer["firstName"] = "ADA";
    QTest::newRow("saved") << ScriptedResponse::json(changedByServer) << true
                           << QStringList{"success|Success|User updated successfully"};
    QTest::newRow("refused") << ScriptedResponse::json(Json{{"message", "taken"}}, 409) << false
                             << QStringList{"error|-|Error: taken"};
    // The reply arrives but can't be read as a user: the result is empty, and neither a success
    // nor an error toast appears.
    QTest::newRow("reply not a user") << ScriptedResponse::text("ok") << false << QStringList{};
}

void TestUserProfile::updateUser()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(bool, updated);
    QFETCH(QStringList, toasts);
    m_backend->on("POST", "/api/User/update", response);
    // licenseeId and tenantId are empty here, while the scripted reply carries "l-1" and "t-1".
    // The nulls expected in the result show that fields outside the form come from this model and
    // not from the reply.
    const UserViewModel current = UserViewModel{QStringLiteral("u-1"),
                                                QStringLiteral("Ada"),
                                                QStringLiteral("Byron"),
                                                QStringLiteral("ada"),
                                                QStringLiteral("ada@x.io"),
                                                std::nullopt,
                                                QStringLiteral("Admin"),
                                                std::nullopt,
                                                std::nullopt};
    const UpdateUserFormValues form{QStringLiteral("Augusta"), QStringLiteral("King"), QStringLiteral("ak@x.io"),
                                    QStringLiteral("0412345678")};
    ToastRecorder recorder;
    const auto result = QCoro::waitFor(controller()->updateUser(current, form, {}));
    // The body holds just the four form fields; the id, user name and role of the current model
    // are not sent.
    QCOMPARE(
        m_backend->requests().first().body,
        QByteArray(R"({"firstName":"Augusta","lastName":"King","email":"ak@x.io","phoneNumber":"0412345678"})"));
    QCOMPARE(recorder.lines(), toasts);
    QCOMPARE(result.has_value(), updated);
    if (updated) {
        // The form's values, not the reply's; the rest stays.
        QCOMPARE(
            dump(result),
            QStringLiteral(
                R"({"id":"u-1","firstName":"Augusta","lastName":"King","userName":"ada","email":"ak@x.io","phoneNumber":"0412345678","role":"Admin","licenseeId":null,"tenantId":null})"));
    }
}

void TestUserProfile::changePassword_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("toasts");
    // The result is the text of the reply, while the toast has a fixed wording of its own.
    QTest::newRow("changed") << ScriptedResponse::text("Password changed") << "Password changed"
                             << QStringList{"success|Success|Password changed successfully"};
    // This error entry carries no tag, and the toast is titled "Error". The message itself comes
    // from the server.
    QTest::newRow("wrong current password")
        << ScriptedResponse::json(Json{{"errors", Json::array({Json{{"message", "Incorrect password."}}})}}, 400)
        << "<none>" << QStringList{"error|Error|Incorrect password."};
    // An answer is expected as text. An object counts as no result, and no toast claims that the
    // password was changed.
    QTest::newRow("object reply") << ScriptedResponse::json(Json{{"ok", true}}) << "<none>" << QStringList{};
}

void TestUserProfile::changePassword()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(QString, result);
    QFETCH(QStringList, toasts);
    m_backend->on("POST", "/api/User/changePassword", response);
    ToastRecorder recorder;
    // Three different values show which field ends up under which key. The two new passwords
    // differ and the request is still sent, so comparing them is not the controller's task.
    const auto answer = QCoro::waitFor(controller()->changePassword(
        ChangePasswordFormValues{QStringLiteral("old"), QStringLiteral("new1"), QStringLiteral("new2")}, {}));
    // The last key is spelled "conformPassword" in the request, and the byte comparison holds the
    // code to that spelling.
    QCOMPARE(m_backend->requests().first().body,
             QByteArray(R"({"currentPassword":"old","newPassword":"new1","conformPassword":"new2"})"));
    QCOMPARE(answer.value_or(QStringLiteral("<none>")), result);
    QCOMPARE(recorder.lines(), toasts);
}

QTEST_MAIN(TestUserProfile)
#include "tst_user_profile.moc"
