/*
 * Runs the user-account actions against a scripted backend and compares the requests sent, the
 * results returned and the toasts raised. A test first calls grant, which stores the signed-in
 * user's claims and reloads the permission cache, and then takes a fresh UsersRowActions from
 * actions, built over the located controller. Replies come from a fallback when one answer fits
 * whatever is asked, or from a handler for a single path. The list test goes straight to the
 * controller without claims. The password rules and the choice of company by role are plain
 * function calls that send nothing.
 */
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "features/authentication/data/data_sources/auth_preference_keys.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/users/presentation/controllers/users_controller.h"
#include "features/users/presentation/services/password_rules.h"
#include "features/users/presentation/services/users_row_actions.h"
#include "support/backend_fixture.h"
#include "support/toast_recorder.h"
#include "tallyvane_app/core/records/record_feature_probe.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
// Runs the event loop until the task has ended, then returns its value. This is why
// await(actions().create(...)) may use a temporary: it lives until the end of the full expression,
// and by then the task is over.
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// The row the actions work on. Its id holds a space, so request paths must carry it encoded, u 1
// as u%201. The flag is the state before the action: toggleLock on false asks to deactivate, on
// true to activate.
UsersViewModel ann(bool locked)
{
    UsersViewModel row;
    row.id = QStringLiteral("u 1");
    row.firstName = QStringLiteral("Ann");
    row.lastName = QStringLiteral("Lee");
    row.userName = QStringLiteral("ann");
    row.role = QStringLiteral("Guest");
    row.isLockoutEnabled = locked;
    return row;
}

// The first name differs from the Ann of the row and the form, so a test can tell which of them a
// value came from. There is no role in it, which lets the update test check that the row's own
// survives.
const Json storedAnna{{"id", "u 1"}, {"firstName", "Anna"}, {"lastName", "Lee"}, {"companyId", 4}};
const QString modify = UsersRowActions::modifyClaim;
const QString deleteClaim = UsersRowActions::deleteClaim;
} // namespace

// User accounts: the list, create and edit, delete, lock and unlock, the password
// reset, each under the signed-in user's claims.
class TestUsersAccounts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listReading_data();
    void listReading();
    void createAndUpdateBodies();
    void actionsUnderClaims_data();
    void actionsUnderClaims();
    void createAndUpdateWithoutModifyAskTheService();
    void lockReplies_data();
    void lockReplies();
    void aSecondLockTapWhileOneRunsSendsNothing();
    void passwordReset_data();
    void passwordReset();
    void passwordRules_data();
    void passwordRules();
    void companyByRole_data();
    void companyByRole();

private:
    void grant(const QStringList &claims);
    UsersRowActions actions();

    ServiceLocator m_sl;
    std::unique_ptr<BackendFixture> m_env;
};

void TestUsersAccounts::init()
{
    m_env = std::make_unique<BackendFixture>(m_sl);
    registerRecordModules(m_sl, m_env->store());
}

void TestUsersAccounts::cleanup()
{
    // Ends the fixture before init builds the next one, so that two never share the locator.
    m_env.reset();
}

// Needs the fixture from init and must run before an action that depends on a claim. The claims
// are written first, because the load that follows has to pick them up. Each call replaces the
// stored list and does not add to it.
void TestUsersAccounts::grant(const QStringList &claims)
{
    m_env->store()->setStringList(AuthPreferenceKeys::userPermissions, claims);
    QCoro::waitFor(m_sl.get<AuthenticationLocalDataSource>()->loadPermissionsCache());
}

// Every call builds a new object, but the controller comes from the locator. A caller whose task
// outlives the statement has to keep the object in a variable.
UsersRowActions TestUsersAccounts::actions()
{
    return UsersRowActions(m_sl.get<UsersController>(), m_sl.get<AuthenticationLocalDataSource>());
}

void TestUsersAccounts::listReading_data()
{
    QTest::addColumn<Json>("account");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("locked");

    QTest::newRow("no lock flag reads unlocked") << Json{{"id", "u1"}, {"companyId", 3}} << 1 << false;
    QTest::newRow("locked") << Json{{"id", "u1"}, {"isLockoutEnabled", true}} << 1 << true;
    // One unreadable field costs the whole page, not just that account: no items, and a total of 0
    // although the reply says totalCount 1. A missing companyId, as in the row before, does no
    // such harm.
    QTest::newRow("a text company id empties the page") << Json{{"id", "u1"}, {"companyId", "3"}} << 0 << false;
}

void TestUsersAccounts::listReading()
{
    QFETCH(Json, account);
    QFETCH(int, items);
    QFETCH(bool, locked);

    m_env->backend().on("POST", "/api/Users/paginated-list",
                        ScriptedResponse::json(Json{{"items", Json::array({account})},
                                                    {"pageNumber", 1},
                                                    {"totalPages", 1},
                                                    {"totalCount", 1},
                                                    {"hasPreviousPage", false},
                                                    {"hasNextPage", false}}));
    // Only the unreadable page logs a warning. Expecting it in the other rows would fail them,
    // since ignoreMessage insists that the message appears.
    if (!items)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error: .+"));
    TLoadOptions options;
    options.page = 1;
    options.itemsPerPage = 10;
    options.search = QStringLiteral("an");
    const auto result = await(m_sl.get<UsersController>()->loadMore(options, {}));
    QCOMPARE(result.items.size(), items);
    QCOMPARE(result.totalItems, items);
    // An emptied page has no first item, so the lock flag is compared only when a row came back.
    if (items)
        QCOMPARE(result.items.first().isLockoutEnabled, locked);
    // The search text has to reach the service in the request body.
    QCOMPARE(m_env->backend().requests().first().json().at("search"), Json("an"));
}

void TestUsersAccounts::createAndUpdateBodies()
{
    grant({modify});
    // Both calls get the same stored user back, which is enough because create is judged by its
    // success and update by the returned row.
    m_env->backend().setFallback([](const ReceivedRequest &) { return ScriptedResponse::json(storedAnna); });
    ToastRecorder recorder;
    // The two passwords differ so that a swap of the two fields in the body would show. It also
    // means that create sends the form without comparing them.
    UsersFormValues form{"Ann", "Lee", "ann", "a@x.io", "", "Secret#1", "Secret#2", "Guest", "7"};

    QVERIFY(await(actions().create(form, {})));
    const auto updated = await(actions().update(ann(false), form, {}));

    QCOMPARE(m_env->backend().requestLines(), (QStringList{"POST /api/Users/api/users", "PUT /api/Users/u%201"}));
    // Compared as text, so the order of the keys counts. The empty phone number is sent as an
    // empty text, and the company id stays the text "7" and does not become a number.
    QCOMPARE(
        QString::fromUtf8(m_env->backend().requests().at(0).body),
        QStringLiteral(
            R"({"username":"ann","password":"Secret#1","conformPassword":"Secret#2","firstName":"Ann","lastName":"Lee","email":"a@x.io","phoneNumber":"","role":"Guest","companyId":"7"})"));
    // An update carries four fields only. User name, passwords, role and company are in the form
    // as well but must not be sent.
    QCOMPARE(QString::fromUtf8(m_env->backend().requests().at(1).body),
             QStringLiteral(R"({"firstName":"Ann","lastName":"Lee","email":"a@x.io","phoneNumber":""})"));
    // The reply carries no role: the row keeps its own.
    QVERIFY(updated);
    // The first name is taken from the reply. The toasts below still say Ann, so they are not
    // built from the reply's Anna.
    QCOMPARE(updated->firstName, std::optional<QString>("Anna"));
    QCOMPARE(updated->role, std::optional<QString>("Guest"));
    QCOMPARE(recorder.lines(), (QStringList{"success|Success|User Ann Lee created successfully",
                                            "success|Success|User Ann Updated successfully"}));
}

// The requests column does double duty: an empty list means that the action was held back, which
// also decides the expected result of archive and whether toasts are ruled out.
void TestUsersAccounts::actionsUnderClaims_data()
{
    QTest::addColumn<QStringList>("claims");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("requests");

    const QStringList all{modify, deleteClaim, UsersRowActions::viewClaim};
    QTest::newRow("delete with the claim")
        << QStringList{deleteClaim} << "archive" << QStringList{"DELETE /api/Users/u%201/delete"};
    QTest::newRow("delete without it") << QStringList{modify, UsersRowActions::viewClaim} << "archive"
                                       << QStringList{};
    QTest::newRow("lock needs modify") << QStringList{deleteClaim} << "lock" << QStringList{};
    QTest::newRow("reset needs modify") << QStringList{deleteClaim} << "reset" << QStringList{};
    QTest::newRow("lock with modify") << all << "lock" << QStringList{"GET /api/Users/u%201/deactivate"};
    // One request only, because the dialog in the test is cancelled: the token is asked for before
    // the dialog opens, and the new password would be sent from inside it.
    QTest::newRow("reset with modify") << all << "reset" << QStringList{"POST /api/Authentication/forgotPassword"};
}

void TestUsersAccounts::actionsUnderClaims()
{
    QFETCH(QStringList, claims);
    QFETCH(QString, action);
    QFETCH(QStringList, requests);

    grant(claims);
    // A plain JSON text is a reply that both delete and lock accept, so one fallback serves the
    // rows.
    m_env->backend().setFallback([](const ReceivedRequest &) { return ScriptedResponse::json("ok"); });
    ToastRecorder recorder;
    UsersRowActions row = actions();
    // archive reports whether the account was deleted, which here is the same as whether a request
    // was expected.
    if (action == "archive")
        QCOMPARE(await(row.archive(ann(false), {})), !requests.isEmpty());
    else if (action == "create")
        await(row.create({}, {}));
    else if (action == "update")
        await(row.update(ann(false), {}, {}));
    else if (action == "lock")
        await(row.toggleLock(ann(false), {}));
    else
        QCoro::waitFor(row.changePassword(ann(false),
                                          [](QString, QString, UsersRowActions::SendReset) -> QCoro::Task<> {
                                              co_return; // cancelled
                                          },
                                          {}));
    QCOMPARE(m_env->backend().requestLines(), requests);
    // An action held back for lack of a claim stays silent. What the permitted ones announce is
    // left to the other tests.
    if (requests.isEmpty())
        QVERIFY(recorder.toasts().isEmpty());
}

// The service holds the claims too: without the modify claim create and update still go
// out, and its refusal is what the user reads.
void TestUsersAccounts::createAndUpdateWithoutModifyAskTheService()
{
    // The claims held are the other two, so modify is the only one missing.
    grant({deleteClaim, UsersRowActions::viewClaim});
    // An error list with a tag and a message. The tag becomes the title of the toast and the
    // message its text, as the expected line below shows; the replies with a bare message
    // elsewhere give "-" as the title.
    const Json refusal{
        {"errors", Json::array({Json{{"message", "The role Guest does not hold " + modify.toStdString() + "."},
                                     {"tag", "Forbidden"}}})}};
    m_env->backend().setFallback(
        [refusal](const ReceivedRequest &) { return ScriptedResponse::json(refusal, 403); });
    ToastRecorder recorder;
    UsersFormValues form{"Ann", "Lee", "ann", "a@x.io", "", "Secret#1", "Secret#1", "Guest", ""};

    // create answers false and update gives back no row, so a caller can tell a refusal from a
    // success without looking at the toast.
    QVERIFY(!await(actions().create(form, {})));
    QVERIFY(!await(actions().update(ann(false), form, {})));

    QCOMPARE(m_env->backend().requestLines(), (QStringList{"POST /api/Users/api/users", "PUT /api/Users/u%201"}));
    const QString refused = "error|Forbidden|The role Guest does not hold " + modify + ".";
    QCOMPARE(recorder.lines(), (QStringList{refused, refused}));
}

// Locking counts as done when the reply is a JSON text, unlocking when it is an object. The
// opposite shape is a failure even though the service answered without an error status, so each
// direction is tried with both shapes.
void TestUsersAccounts::lockReplies_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("toast");

    // Other is a name the row does not have, so a row rebuilt from this reply would be noticed.
    const Json account{{"id", "u 1"}, {"firstName", "Other"}};
    QTest::newRow("lock: text") << false << ScriptedResponse::json("locked") << "GET /api/Users/u%201/deactivate"
                                << true << "success|Success|User Ann locked successfully";
    QTest::newRow("lock: object") << false << ScriptedResponse::json(account) << "GET /api/Users/u%201/deactivate"
                                  << false << "error|Error|Failed to lock user";
    QTest::newRow("unlock: object") << true << ScriptedResponse::json(account) << "GET /api/Users/u%201/activate"
                                    << true << "success|Success|User Ann unlocked successfully";
    QTest::newRow("unlock: text") << true << ScriptedResponse::json("done") << "GET /api/Users/u%201/activate"
                                  << false << "error|Error|Failed to unlock user";
}

void TestUsersAccounts::lockReplies()
{
    QFETCH(bool, locked);
    QFETCH(ScriptedResponse, response);
    QFETCH(QString, line);
    QFETCH(bool, changed);
    QFETCH(QString, toast);

    grant({modify});
    m_env->backend().setFallback([response](const ReceivedRequest &) { return response; });
    ToastRecorder recorder;
    // The pattern allows an optional space before the colon. It is set for the failing rows only,
    // as an expected warning that never comes fails the test.
    if (!changed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error ?: .+"));
    const auto row = await(actions().toggleLock(ann(locked), {}));
    // The request goes out in the failing rows too; there it is the reply that is rejected.
    QCOMPARE(m_env->backend().requestLines(), QStringList{line});
    QCOMPARE(row.has_value(), changed);
    if (row) {
        // Only the flag changes: the row keeps its own values, not the reply's.
        QCOMPARE(row->isLockoutEnabled, !locked);
        QCOMPARE(row->firstName, std::optional<QString>("Ann"));
    }
    QCOMPARE(recorder.lines(), QStringList{toast});
}

void TestUsersAccounts::aSecondLockTapWhileOneRunsSendsNothing()
{
    grant({modify});
    ScriptedResponse slow = ScriptedResponse::json("locked");
    // Keeps the first change open long enough for the second tap to meet it.
    slow.delayMs = 200;
    m_env->backend().setFallback([slow](const ReceivedRequest &) { return slow; });
    // Kept in a variable because the first task is still running while later statements execute; a
    // temporary would already be gone.
    UsersRowActions row = actions();
    auto first = row.toggleLock(ann(false), {});
    // The second tap must come after the controller has marked this user as busy. The mark is kept
    // under the user's id.
    QTRY_VERIFY(m_sl.get<UsersController>()->isChangingLock("u 1"));
    // The second tap returns at once with no row, and the first must still succeed after it.
    // Waiting for the first also makes sure that the request count below is final.
    QVERIFY(!await(row.toggleLock(ann(false), {})));
    QVERIFY(await(std::move(first)));
    QCOMPARE(m_env->backend().requests().size(), 1);
}

void TestUsersAccounts::passwordReset_data()
{
    QTest::addColumn<ScriptedResponse>("tokenReply");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("toasts");

    const ScriptedResponse token = ScriptedResponse::json("tok-1");
    QTest::newRow("saved") << token << true
                           << QStringList{"POST /api/Authentication/forgotPassword",
                                          "POST /api/Authentication/resetPassword"}
                           << QStringList{"success|Success|Password changed successfully"};
    QTest::newRow("cancelled") << token << false << QStringList{"POST /api/Authentication/forgotPassword"}
                               << QStringList{};
    // save is true here, yet no reset is sent: without a token the dialog never gets to send. Two
    // toasts follow, first the service's own message and then the general one.
    QTest::newRow("no token") << ScriptedResponse::json(Json{{"message", "Nope"}}, 400) << true
                              << QStringList{"POST /api/Authentication/forgotPassword"}
                              << QStringList{"error|-|Error: Nope",
                                             "error|Error|Failed to initiate password reset"};
}

void TestUsersAccounts::passwordReset()
{
    QFETCH(ScriptedResponse, tokenReply);
    QFETCH(bool, save);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, toasts);

    grant({modify});
    m_env->backend().on("POST", "/api/Authentication/forgotPassword", tokenReply);
    m_env->backend().on("POST", "/api/Authentication/resetPassword", ScriptedResponse::json("reset"));
    ToastRecorder recorder;
    QString shownToken;
    // Stands in for the password dialog. It notes the token it was given and, when saving, passes
    // the new password on through send. shownToken is captured by reference, which holds because
    // waitFor below finishes the whole exchange before the test function ends.
    auto dialog = [&shownToken, save](QString token, QString userName,
                                      UsersRowActions::SendReset send) -> QCoro::Task<> {
        shownToken = token;
        // Returning without calling send is how a cancel looks to the caller.
        if (!save)
            co_return;
        auto sending = send(
            ResetPasswordFormValues{userName, token, QStringLiteral("New#Pass1"), QStringLiteral("New#Pass1")});
        co_await std::move(sending);
    };
    QCoro::waitFor(actions().changePassword(ann(false), dialog, {}));

    QCOMPARE(m_env->backend().requestLines(), requests);
    // Only the saved row has a second request to look at; in the others at(1) would be out of
    // range.
    if (requests.size() == 2) {
        QCOMPARE(shownToken, QStringLiteral("tok-1"));
        QCOMPARE(
            QString::fromUtf8(m_env->backend().requests().at(1).body),
            QStringLiteral(
                R"({"userName":"ann","token":"tok-1","newPassword":"New#Pass1","conformPassword":"New#Pass1"})"));
    }
    QCOMPARE(recorder.lines(), toasts);
}

// The failures are listed in a fixed order: length, upper-case letter, number, special character.
// Each password holds a lower-case letter, which a new row must keep to, because the test also
// compares the password with its upper-case form and expects a mismatch.
void TestUsersAccounts::passwordRules_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("failures");

    // Nine characters with a capital and a digit, so just one rule is left to fail.
    QTest::newRow("only the special character missing")
        << "Abcdefgh1" << QStringList{"Password must contain at least 1 special character"};
    QTest::newRow("three lower-case letters") << "abc"
                                              << QStringList{"Password must be at least 8 characters long",
                                                             "Password must contain at least 1 uppercase letter",
                                                             "Password must contain at least 1 number",
                                                             "Password must contain at least 1 special character"};
    QTest::newRow("a double quote counts") << "Abcdefg1\"" << QStringList{};
    QTest::newRow("a dash does not") << "Abcdefg1-"
                                     << QStringList{"Password must contain at least 1 special character"};
    // Each rule at its edge.
    QTest::newRow("seven characters") << "Abcde1!" << QStringList{"Password must be at least 8 characters long"};
    // One character more than the row above, with the same kinds of characters, so the limit lies
    // between seven and eight.
    QTest::newRow("eight characters") << "Abcdef1!" << QStringList{};
    QTest::newRow("Z and 9 count") << "zbcdeZ9!" << QStringList{};
    QTest::newRow("A and 0 count") << "abcdeA0!" << QStringList{};
    // In the character table @ comes right before A and [ right after Z, so a range that is off by
    // one at either end would accept them.
    QTest::newRow("@ and [ are no upper-case letters")
        << "@bcde[1!" << QStringList{"Password must contain at least 1 uppercase letter"};
    // The same edges for digits: / comes right before 0 and : right after 9.
    QTest::newRow("/ and : are no digits") << "Abcde/:!" << QStringList{"Password must contain at least 1 number"};
    // The first character is an accented capital E, built from its code. It is upper case in
    // Unicode, but the rule looks for A to Z only. With the seven others the length is eight, so
    // no second failure appears.
    QTest::newRow("an accented capital is no A to Z")
        << QString(QChar(0xC9)) + QStringLiteral("bcdef1!")
        << QStringList{"Password must contain at least 1 uppercase letter"};
}

void TestUsersAccounts::passwordRules()
{
    QFETCH(QString, password);
    QFETCH(QStringList, failures);
    QCOMPARE(PasswordRules::failures(password), failures);
    // With an x added, the confirmation differs from the password whatever the row holds.
    QCOMPARE(PasswordRules::mismatch(password, password + "x"), QStringLiteral("Passwords do not match"));
    QCOMPARE(PasswordRules::mismatch(password, password), QString());
    // A confirmation in other capitals is another password.
    QCOMPARE(PasswordRules::mismatch(password, password.toUpper()), QStringLiteral("Passwords do not match"));
}

// Admin gets the signed-in user's own company, and an empty id when there is none, not the picked
// one. The other two roles get c-picked even though an own company is given.
void TestUsersAccounts::companyByRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<std::optional<QString>>("own");
    QTest::addColumn<QString>("company");

    QTest::newRow("admin: own company") << "Admin" << std::optional<QString>("c-own") << "c-own";
    QTest::newRow("admin without one") << "Admin" << std::optional<QString>() << "";
    QTest::newRow("super user: the chosen one") << "SuperUser" << std::optional<QString>("c-own") << "c-picked";
    QTest::newRow("any other role: the form's own") << "Guest" << std::optional<QString>("c-own") << "c-picked";
}

void TestUsersAccounts::companyByRole()
{
    QFETCH(QString, role);
    QFETCH(std::optional<QString>, own);
    QFETCH(QString, company);
    // The same picked id is passed in every row, so the result shows which of the two sources was
    // used.
    QCOMPARE(UsersFormValues::companyIdFor(UserRoleX::fromString(role), own, QStringLiteral("c-picked")), company);
}

// Besides running the slots, this macro creates the application object that the event loops behind
// waitFor and the QTRY macros rely on.
QTEST_MAIN(TestUsersAccounts)
#include "tst_users_accounts.moc"
