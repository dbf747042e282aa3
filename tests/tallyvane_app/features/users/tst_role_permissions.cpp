/*
 * Drives the state behind the role-permission page against a scripted backend and checks the
 * requests it sends, the questions it asks, the toasts it raises and the claims it shows
 * afterwards. The common replies are scripted before every test row, then started builds the state
 * with a confirmation callback and waits for its first load, and choose puts it on the Guest role
 * and the Users policy. From there a test queues its answers in m_answers, flips a switch and
 * compares the recorded traffic. A reply beyond the common ones must be scripted before the call
 * that fetches it. The last two tests delay a reply so that two calls overlap.
 */
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "features/authentication/data/data_sources/auth_preference_keys.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/users/presentation/controllers/users_controller.h"
#include "features/users/presentation/services/role_permissions_state.h"
#include "support/backend_fixture.h"
#include "support/toast_recorder.h"
#include "tallyvane_app/core/records/record_feature_probe.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
Json claim(const char *value, bool selected)
{
    return Json{{"type", "Permission"}, {"value", value}, {"selected", selected}};
}

// Both id and name matter: a role is chosen by id, while the request paths carry its name.
// Choosing r-1 leads to /api/Roles/Guest/..., and the body of the PUT names r-1 again.
const Json roles = Json::array({Json{{"id", "r-1"}, {"name", "Guest"}, {"priority", 5}},
                                Json{{"id", "r-2"}, {"name", "Admin"}, {"priority", 1}}});
// The signed-in role's claims. Users and Products are the policies that init scripts, so the claim
// of the policy Other is the one that has to drop out.
const Json ownClaims = Json::array({claim("Permissions.Users.View", true), claim("Permissions.Users.Delete", true),
                                    claim("Permissions.Users.Modify", true),
                                    claim("Permissions.Products.View", true),
                                    claim("Permissions.Other.View", true)});
// The order here fixes the switch indices used by the tests: View is 0 and on, Modify is 1 and
// off, Delete is 2 and on. Modify being off is what makes allPermissionsEnabled start out false.
const Json guestUsers = Json::array({claim("Permissions.Users.View", true),
                                     claim("Permissions.Users.Modify", false),
                                     claim("Permissions.Users.Delete", true),
                                     claim("Permissions.Users.Export", true)}); // not the signed-in role's

// Shared between the tests and the confirmation callback built in started. init replaces it with
// an empty one, so neither answers nor questions carry over into the next row.
struct Answers
{
    // A question that finds this list empty is answered no, so a test has to queue true before a
    // change it expects to go out.
    QList<bool> next; // answers to hand out in order
    QList<PermissionConfirmation> asked;
};
} // namespace

// The role-permission page's logic: what it loads, shows and sends.
class TestRolePermissions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startLoadsInOrderAndFiltersOwnClaims();
    void choosingRoleAndPolicyShowsTheSharedClaims();
    void oneSwitch_data();
    void oneSwitch();
    void allSwitches_data();
    void allSwitches();
    void aChangeForAGoneRoleSendsNothing();
    void repliesForAnEarlierChoiceAreDropped();
    void aTapOnTheRoleBeforesSwitchesChangesNothing_data();
    void aTapOnTheRoleBeforesSwitchesChangesNothing();

private:
    std::unique_ptr<RolePermissionsState> started();
    void choose(RolePermissionsState &state);

    // Declared before m_env and therefore destroyed after it, because the fixture is built over
    // this locator.
    ServiceLocator m_sl;
    std::unique_ptr<BackendFixture> m_env;
    Answers m_answers;
};

// Qt Test calls this before each data row, not just once for each test function. The fixture comes
// first, since the store and the backend used below belong to it.
void TestRolePermissions::init()
{
    m_env = std::make_unique<BackendFixture>(m_sl);
    m_answers = {};
    registerRecordModules(m_sl, m_env->store());
    // This name decides the path of the own-claims request: Admin leads to
    // /api/Roles/Admin/Permissions, which is scripted below.
    m_env->store()->setString(AuthPreferenceKeys::userRole, QStringLiteral("Admin"));
    m_env->backend().on("GET", "/api/Permissions/policies",
                        ScriptedResponse::json(Json::array({"Users", "Products"})));
    m_env->backend().on("GET", "/api/Roles/Admin/Permissions", ScriptedResponse::json(ownClaims));
    m_env->backend().on("GET", "/api/Roles", ScriptedResponse::json(roles));
    m_env->backend().on("GET", "/api/Roles/Guest/Policies/Users/Permissions", ScriptedResponse::json(guestUsers));
}

void TestRolePermissions::cleanup()
{
    // Without this, the next init would build its fixture while the old one still lives on the
    // same locator, as the assignment destroys the old object only after the new one exists.
    m_env.reset();
}

// Returns a state whose first load has finished. Answers can still be queued after this call,
// because the callback reads m_answers only when a question comes.
std::unique_ptr<RolePermissionsState> TestRolePermissions::started()
{
    auto confirm = [this](PermissionConfirmation question) -> QCoro::Task<bool> {
        // Recorded before the answer is worked out, so declined questions are listed too.
        m_answers.asked.append(question);
        co_return m_answers.next.isEmpty() ? false : m_answers.next.takeFirst();
    };
    auto state = std::make_unique<RolePermissionsState>(
        m_sl.get<UsersController>(), m_sl.get<AuthenticationLocalDataSource>(), confirm, ViewContext());
    QCoro::waitFor(state->start());
    return state;
}

// Waits for the role before choosing the policy. The request log is cleared last, so later checks
// see just what the tested action sent.
void TestRolePermissions::choose(RolePermissionsState &state)
{
    QCoro::waitFor(state.selectRole(QStringLiteral("r-1")));
    QCoro::waitFor(state.selectPolicy(QStringLiteral("Users")));
    m_env->backend().clearRequests();
}

void TestRolePermissions::startLoadsInOrderAndFiltersOwnClaims()
{
    // The stored name Nobody is requested as Unknown, so that path needs its own reply here. The
    // comparison below covers the whole log, hence both the order of the three loads and the
    // absence of a fourth.
    m_env->store()->setString(AuthPreferenceKeys::userRole, QStringLiteral("Nobody"));
    m_env->backend().on("GET", "/api/Roles/Unknown/Permissions", ScriptedResponse::json(ownClaims));
    const auto state = started();
    QCOMPARE(
        m_env->backend().requestLines(),
        (QStringList{"GET /api/Permissions/policies", "GET /api/Roles/Unknown/Permissions", "GET /api/Roles"}));
    QStringList own;
    for (const RoleClaimViewModel &c : state->initialPermissions())
        own << c.value;
    // Claims of policies that did not load are dropped.
    QCOMPARE(own, (QStringList{"Permissions.Users.View", "Permissions.Users.Delete", "Permissions.Users.Modify",
                               "Permissions.Products.View"}));
    QCOMPARE(state->roles().size(), 2);
}

// The switches shown are the claims that Guest's reply and the signed-in role have in common, in
// the order of Guest's reply: ownClaims lists Delete before Modify, yet Modify is shown first.
// Export is missing from ownClaims and drops out.
void TestRolePermissions::choosingRoleAndPolicyShowsTheSharedClaims()
{
    const auto state = started();
    QCoro::waitFor(state->selectRole(QStringLiteral("r-9"))); // no such role
    QVERIFY(!state->selectedRole());
    choose(*state);
    QStringList shown;
    for (const RoleClaimViewModel &c : state->claims())
        shown << c.label() + (c.selected ? "+" : "-");
    QCOMPARE(shown, (QStringList{"View+", "Modify-", "Delete+"}));
    // A single switch that is off, here Modify, is enough to make this false.
    QVERIFY(!state->allPermissionsEnabled());
}

// The index column points into guestUsers. Index 0 is View, which starts on, and index 1 is
// Modify, which starts off, so selectedAfter tells a kept value from a changed one.
void TestRolePermissions::oneSwitch_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<ScriptedResponse>("reply");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("body"); // "" when nothing is sent
    QTest::addColumn<bool>("selectedAfter");
    QTest::addColumn<QStringList>("toasts");

    // Compared as text, so key order and spacing count as well. Only the flipped claim is sent,
    // not the three on show.
    const QString offBody =
        R"({"roleId":"r-1","roleClaims":[{"type":"Permission","value":"Permissions.Users.View","selected":false}]})";
    // This reply names View as off. The row that turns Modify on gets it as well and still expects
    // Modify on, so that value comes neither from this reply nor from the scripted claims, where
    // Modify is off.
    const ScriptedResponse confirmed = ScriptedResponse::json(
        Json{{"roleId", "r-1"}, {"roleClaims", Json::array({claim("Permissions.Users.View", false)})}});
    QTest::newRow("off, yes") << 0 << false << true << confirmed << "Confirm Disable" << offBody << false
                              << QStringList{"success|Success|Permission updated successfully"};
    QTest::newRow("off, no") << 0 << false << false << confirmed << "Confirm Disable"
                             << "" << true << QStringList{};
    QTest::newRow("on, yes")
        << 1 << true << true << confirmed << "Confirm Enable"
        << R"({"roleId":"r-1","roleClaims":[{"type":"Permission","value":"Permissions.Users.Modify","selected":true}]})"
        << true << QStringList{"success|Success|Permission updated successfully"};
    // A change the service refused, or answered unreadably: the claims are fetched
    // again and show what the service holds (here: unchanged).
    QTest::newRow("off, refused") << 0 << false << true << ScriptedResponse::json(Json{{"message", "Nope"}}, 400)
                                  << "Confirm Disable" << offBody << true << QStringList{"error|-|Error: Nope"};
    // A JSON text where an object is expected. No toast belongs to this case; oneSwitch waits for
    // a logged warning instead.
    QTest::newRow("off, unreadable") << 0 << false << true << ScriptedResponse::json("fine") << "Confirm Disable"
                                     << offBody << true << QStringList{};
}

void TestRolePermissions::oneSwitch()
{
    QFETCH(int, index);
    QFETCH(bool, requested);
    QFETCH(bool, yes);
    QFETCH(ScriptedResponse, reply);
    QFETCH(QString, question);
    QFETCH(QString, body);
    QFETCH(bool, selectedAfter);
    QFETCH(QStringList, toasts);

    m_env->backend().on("PUT", "/api/Roles/Guest/Permissions", reply);
    const auto state = started();
    choose(*state);
    ToastRecorder recorder;
    // Meant for the unreadable row, whose body starts with a quote. ignoreMessage also fails a
    // test in which the message never appears, so it must not be set for the other rows.
    if (reply.status == 200 && !reply.body.startsWith('{'))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error : .+"));
    m_answers.next = {yes};

    QCoro::waitFor(state->toggleClaim(index, requested));

    QCOMPARE(m_answers.asked.size(), 1);
    QCOMPARE(m_answers.asked.first().title, question);
    // The claims fetched again after a failure come from
    // /api/Roles/Guest/Policies/Users/Permissions, a different path, so they do not disturb this
    // count.
    const QList<ReceivedRequest> puts = m_env->backend().requestsTo("/api/Roles/Guest/Permissions");
    QCOMPARE(puts.size(), body.isEmpty() ? 0 : 1);
    if (!body.isEmpty())
        QCOMPARE(QString::fromUtf8(puts.first().body), body);
    QCOMPARE(state->claims().at(index).selected, selectedAfter);
    QCOMPARE(recorder.lines(), toasts);
}

void TestRolePermissions::allSwitches_data()
{
    QTest::addColumn<bool>("requested");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("sent"); // claims in the PUT, 0 for no PUT
    QTest::addColumn<bool>("allAfter");
    QTest::addColumn<QStringList>("toasts");

    // All three shown claims are sent, even View and Delete, which are on already: the count is 3,
    // not 1. Export is not shown and so is not part of it.
    QTest::newRow("enable all, yes") << true << true << 3 << true
                                     << QStringList{"success|Success|All permissions enabled successfully"};
    QTest::newRow("disable all, yes") << false << true << 3 << false
                                      << QStringList{"success|Success|All permissions disabled successfully"};
    // allAfter is false here because Modify was off to begin with.
    QTest::newRow("enable all, no") << true << false << 0 << false << QStringList{};
}

void TestRolePermissions::allSwitches()
{
    QFETCH(bool, requested);
    QFETCH(bool, yes);
    QFETCH(int, sent);
    QFETCH(bool, allAfter);
    QFETCH(QStringList, toasts);

    // Echoes the request, so the service seems to accept exactly what was sent. One fixed reply
    // could not fit both the enabling and the disabling row.
    m_env->backend().on("PUT", "/api/Roles/Guest/Permissions",
                        [](const ReceivedRequest &request) { return ScriptedResponse::json(request.json()); });
    const auto state = started();
    choose(*state);
    ToastRecorder recorder;
    m_answers.next = {yes};

    QCoro::waitFor(state->toggleAll(requested));

    QCOMPARE(m_answers.asked.first().text,
             QStringLiteral("Are you sure you want to %1 all permissions?").arg(requested ? "enable" : "disable"));
    const QList<ReceivedRequest> puts = m_env->backend().requestsTo("/api/Roles/Guest/Permissions");
    QCOMPARE(puts.size(), sent ? 1 : 0);
    // Without a PUT the list is empty and first() would have nothing to return.
    if (sent) {
        const Json claims = puts.first().json().at("roleClaims");
        QCOMPARE(int(claims.size()), sent);
        for (const Json &c : claims)
            QCOMPARE(c.at("selected").get<bool>(), requested);
    }
    QCOMPARE(state->allPermissionsEnabled(), allAfter);
    QCOMPARE(recorder.lines(), toasts);
}

void TestRolePermissions::aChangeForAGoneRoleSendsNothing()
{
    const auto state = started();
    choose(*state);
    // Scripted only after choose, because r-1 must still be listed while it is being selected. The
    // yes queued next rules out a declined question as the reason for the missing PUT.
    m_env->backend().on("GET", "/api/Roles",
                        ScriptedResponse::json(Json::array({Json{{"id", "r-2"}, {"name", "Admin"}}})));
    m_answers.next = {true};
    QCoro::waitFor(state->toggleClaim(0, false));
    QVERIFY(m_env->backend().requestsTo("/api/Roles/Guest/Permissions").isEmpty());
    QCOMPARE(state->claims().first().selected, true);
}

void TestRolePermissions::repliesForAnEarlierChoiceAreDropped()
{
    const auto state = started();
    QCoro::waitFor(state->selectRole(QStringLiteral("r-1")));
    ScriptedResponse slow = ScriptedResponse::json(guestUsers);
    // Long enough for the Products reply to arrive while the one for Users is still outstanding.
    slow.delayMs = 300;
    m_env->backend().on("GET", "/api/Roles/Guest/Policies/Users/Permissions", slow);
    m_env->backend().on("GET", "/api/Roles/Guest/Policies/Products/Permissions",
                        ScriptedResponse::json(Json::array({claim("Permissions.Products.View", false)})));

    auto users = state->selectPolicy(QStringLiteral("Users"));
    // The Users request has to be under way before Products is chosen; otherwise there might be no
    // late reply to drop.
    QTRY_COMPARE(m_env->backend().requestsTo("/api/Roles/Guest/Policies/Users/Permissions").size(), 1);
    QCoro::waitFor(state->selectPolicy(QStringLiteral("Products")));
    // Lets the late reply come in before the checks, which could otherwise pass without it ever
    // arriving. If it were applied, the three Users claims would replace the single Products one.
    QCoro::waitFor(std::move(users));

    QCOMPARE(state->claims().size(), 1);
    QCOMPARE(state->claims().first().value, QStringLiteral("Permissions.Products.View"));
}

void TestRolePermissions::aTapOnTheRoleBeforesSwitchesChangesNothing_data()
{
    QTest::addColumn<bool>("all");
    QTest::newRow("one switch") << false;
    QTest::newRow("all switches") << true;
}

// Another role is chosen; until its claims arrive the switches shown are still the role
// before's, and a tap on one must reach neither role.
void TestRolePermissions::aTapOnTheRoleBeforesSwitchesChangesNothing()
{
    QFETCH(bool, all);
    // Guest has Modify off, so finding all three on at the end shows that Admin's reply was
    // applied and that the tap altered none of it.
    const Json adminUsers = Json::array({claim("Permissions.Users.View", true),
                                         claim("Permissions.Users.Modify", true),
                                         claim("Permissions.Users.Delete", true)});
    ScriptedResponse slow = ScriptedResponse::json(adminUsers);
    slow.delayMs = 300;
    m_env->backend().on("GET", "/api/Roles/Admin/Policies/Users/Permissions", slow);
    // Both roles would accept a PUT, so a tap that got through would show up as a change instead
    // of being hidden by an error reply.
    for (const char *path : {"/api/Roles/Admin/Permissions", "/api/Roles/Guest/Permissions"})
        m_env->backend().on("PUT", path,
                            [](const ReceivedRequest &request) { return ScriptedResponse::json(request.json()); });
    const auto state = started();
    choose(*state);

    // Users stays chosen, so picking r-2 fetches Admin's Users claims at once. The tap must fall
    // between that request and its delayed reply, hence the wait on the next line.
    auto admin = state->selectRole(QStringLiteral("r-2"));
    QTRY_COMPARE(m_env->backend().requestsTo("/api/Roles/Admin/Policies/Users/Permissions").size(), 1);
    // With a yes ready, a question would be confirmed and a PUT would follow, so only the state
    // itself can hold the tap back. The checks below expect that not even the question is asked.
    m_answers.next = {true};
    QCoro::waitFor(all ? state->toggleAll(false) : state->toggleClaim(0, false));
    QCoro::waitFor(std::move(admin));

    QVERIFY(m_answers.asked.isEmpty());
    QVERIFY(m_env->backend().requestsTo("/api/Roles/Admin/Permissions").isEmpty());
    QVERIFY(m_env->backend().requestsTo("/api/Roles/Guest/Permissions").isEmpty());
    QCOMPARE(state->claims().size(), 3);
    for (const RoleClaimViewModel &c : state->claims())
        QVERIFY2(c.selected, qPrintable(c.value));
    QVERIFY(state->allPermissionsEnabled());
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below; without it the program would not link.
QTEST_MAIN(TestRolePermissions)
#include "tst_role_permissions.moc"
