/*
 * Signs in six accounts of different roles once, then lets them call endpoints and checks the
 * status and, for many refusals, the reason given. The tokens stay the same for the whole run
 * while the claims of the roles change on the server, so the tests share state. Rank, held claims
 * and company limit a caller separately. To test rank or held claims alone, the super-user or
 * admin lends the time admin the right to modify users. That right is taken back before the
 * outcome is compared, because a failed comparison leaves the function at once.
 */
#include "auth/permission_catalogue.h"
#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"

#include <QtTest>

using Json = StandinClient::Json;

// The claims of each role, enforced per endpoint, changed through the role permission
// endpoint, and the company a caller may see.
class TstStandinPermissions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void missingClaimIsRefused_data();
    void missingClaimIsRefused();
    void grantedClaimTakesEffectAtOnce();
    void usersAdministration();
    void noRoleAboveOwn_data();
    void noRoleAboveOwn();
    void claimsCannotBeHandedOn_data();
    void claimsCannotBeHandedOn();
    void noAccountHoldsALackedClaim_data();
    void noAccountHoldsALackedClaim();
    void companiesOfOtherRoles();

private:
    // Sends one request as the named user, with the token from the setup. A user not signed in
    // there is sent with an empty token.
    StandinClient::Reply call(const QString &user, const QByteArray &method, const QString &path,
                              const Json &body = Json::object());

    QString userId(const QString &userName);
    QString roleId(const QString &roleName);
    // Selects or clears a single claim of a role as the given user, and answers the HTTP status so
    // that callers can expect success or refusal.
    int setClaim(const QString &user, const QString &role, const QString &claim, bool selected);

    StandinProcess m_server;
    // Tokens by user name, filled once in the setup. Nobody signs in again after a claim changes.
    QHash<QString, QString> m_tokens;
};

void TstStandinPermissions::initTestCase()
{
    // Started with the demo records, because later tests rely on a trades person with an account
    // and on a second company, which no test creates.
    QVERIFY(m_server.start());
    for (const char *user : {"superuser", "admin", "timeadmin", "inventoryadmin", "guest", "customer"}) {
        StandinClient client(m_server.origin());
        const Json reply = client.signIn(QString::fromLatin1(user), StandinProcess::password());
        QVERIFY(reply.contains("token"));
        m_tokens.insert(QString::fromLatin1(user), QString::fromStdString(reply["token"].get<std::string>()));
    }
}

StandinClient::Reply TstStandinPermissions::call(const QString &user, const QByteArray &method,
                                                 const QString &path, const Json &body)
{
    StandinClient client(m_server.origin());
    client.setToken(m_tokens.value(user));
    // GET and DELETE go out without a body. Other methods send the JSON text, which is "{}" when
    // the caller gives no body.
    return client.send(method, path,
                       method == "GET" || method == "DELETE" ? QByteArray()
                                                             : QByteArray::fromStdString(body.dump()));
}

// Each row pairs a user with a request its role may not make, and names the claim the refusal must
// mention.
void TstStandinPermissions::missingClaimIsRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("claim");
    QTest::newRow("guest, users list") << "guest" << QByteArray("POST") << "/api/Users/paginated-list"
                                       << "Permissions.Users.View";
    // The "x" stands where an account id belongs. The expected 403, not 404, shows that the claim
    // is checked before the account is looked up.
    QTest::newRow("time admin, delete user") << "timeadmin" << QByteArray("DELETE") << "/api/Users/x/delete"
                                             << "Permissions.Users.Delete";
    QTest::newRow("time admin, lock user") << "timeadmin" << QByteArray("GET") << "/api/Users/x/deactivate"
                                           << "Permissions.Users.Modify";
    QTest::newRow("inventory admin, processing times")
        << "inventoryadmin" << QByteArray("POST") << "/api/WorkOrderTempTimes/pagination"
        << "Permissions.Navigations.WorkOrderTempTimes";
    // The raw times have no claim of their own and share the one of the processing times.
    QTest::newRow("inventory admin, raw times")
        << "inventoryadmin" << QByteArray("POST") << "/api/WorkOrderTempTimes/raw-times/pagination"
        << "Permissions.Navigations.WorkOrderTempTimes";
    QTest::newRow("customer, work-order times")
        << "customer" << QByteArray("POST") << "/api/WorkOrderTimes/pagination"
        << "Permissions.Navigations.WorkOrderTimes";
    QTest::newRow("time admin, products") << "timeadmin" << QByteArray("POST") << "/api/Products/pagination"
                                          << "Permissions.Navigations.Products";
    // Removing stock asks for the same claim as listing the products.
    QTest::newRow("time admin, stock removal") << "timeadmin" << QByteArray("POST") << "/api/Products/remove-stock"
                                               << "Permissions.Navigations.Products";
    // The processing stocks are guarded by the claim of the processing times, so the claim differs
    // from what the path suggests.
    QTest::newRow("inventory admin, processing stocks")
        << "inventoryadmin" << QByteArray("POST") << "/api/WorkOrderTempStocks/pagination"
        << "Permissions.Navigations.WorkOrderTempTimes";
    QTest::newRow("time admin, create user") << "timeadmin" << QByteArray("POST") << "/api/Users/api/users"
                                             << "Permissions.Users.Modify";
    QTest::newRow("time admin, edit user") << "timeadmin" << QByteArray("PUT") << "/api/Users/x"
                                           << "Permissions.Users.Modify";
    QTest::newRow("time admin, unlock user") << "timeadmin" << QByteArray("GET") << "/api/Users/x/activate"
                                             << "Permissions.Users.Modify";
    // A reset token allows a new password to be set, so asking for one needs the right to modify
    // users.
    QTest::newRow("guest, reset token") << "guest" << QByteArray("POST") << "/api/Authentication/forgotPassword"
                                        << "Permissions.Users.Modify";
    QTest::newRow("guest, grant claims") << "guest" << QByteArray("PUT") << "/api/Roles/Guest/Permissions"
                                         << "Permissions.Users.Modify";
}

void TstStandinPermissions::missingClaimIsRefused()
{
    QFETCH(QString, user);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, claim);
    // The search body suits only the list endpoints. That does not matter here, since the refusal
    // must come before the body is checked.
    const StandinClient::Reply reply = call(user, method, path, StandinClient::searchRequest(1, 10));
    QCOMPARE(reply.status, 403);
    // A 403 could also come from another rule, so the message has to name the claim of the row.
    QVERIFY2(reply.errorMessage().contains(claim), qPrintable(reply.errorMessage()));
}

void TstStandinPermissions::grantedClaimTakesEffectAtOnce()
{
    const QString list = QStringLiteral("/api/Users/paginated-list");
    // Shows that the guest starts without the claim. The checks after the grant mean nothing
    // otherwise.
    QCOMPARE(call(QStringLiteral("guest"), "POST", list, StandinClient::searchRequest(1, 10)).status, 403);

    const Json roles = call(QStringLiteral("admin"), "GET", QStringLiteral("/api/Roles")).json();
    Json guestRole;
    for (const Json &role : roles) {
        // The grant must carry the role's id as well as its name in the path, so the id is looked
        // up by name first.
        if (role["name"] == "Guest")
            guestRole = role;
    }
    QVERIFY(guestRole.is_object());
    // Json::array states outright that the claims are a list. A braced list of pairs that start
    // with a text would be read as an object.
    const Json grant = {
        {"roleId", guestRole["id"]},
        {"roleClaims",
         Json::array({{{"type", "Permission"}, {"value", "Permissions.Users.View"}, {"selected", true}}})}};
    const StandinClient::Reply granted = call(QStringLiteral("admin"), "PUT",
                                              QStringLiteral("/api/Roles/Guest/Permissions"), grant);
    QCOMPARE(granted.status, 200);
    // The reply repeats the request as it was sent.
    QCOMPARE(granted.json(), grant);

    // The guest's token is unchanged; the service reads the role's claims at each request.
    QCOMPARE(call(QStringLiteral("guest"), "POST", list, StandinClient::searchRequest(1, 10)).status, 200);
    const Json claims =
        call(QStringLiteral("guest"), "GET", QStringLiteral("/api/Roles/Guest/Policies/Users/Permissions")).json();
    // The claim just granted comes first among those of the Users policy. The second is still not
    // selected, so a grant touches only the claims it names.
    QCOMPARE(claims[0], Json({{"type", "Permission"}, {"value", "Permissions.Users.View"}, {"selected", true}}));
    QCOMPARE(claims[1]["selected"], Json(false));

    // The same request with "selected" false takes the claim away. This also puts the guest role
    // back as it was for the tests that follow.
    Json revoke = grant;
    revoke["roleClaims"][0]["selected"] = false;
    QCOMPARE(call(QStringLiteral("admin"), "PUT", QStringLiteral("/api/Roles/Guest/Permissions"), revoke).status,
             200);
    QCOMPARE(call(QStringLiteral("guest"), "POST", list, StandinClient::searchRequest(1, 10)).status, 403);

    // The role in the path and the id in the body must agree. This body is valid except for the
    // id.
    Json wrongRole = grant;
    wrongRole["roleId"] = "not-the-guest-role";
    QCOMPARE(
        call(QStringLiteral("admin"), "PUT", QStringLiteral("/api/Roles/Guest/Permissions"), wrongRole).status,
        400);
    // A claim the service does not know is refused, not stored.
    Json unknownClaim = grant;
    unknownClaim["roleClaims"][0]["value"] = "Permissions.Everything.All";
    QCOMPARE(
        call(QStringLiteral("admin"), "PUT", QStringLiteral("/api/Roles/Guest/Permissions"), unknownClaim).status,
        400);
}

void TstStandinPermissions::usersAdministration()
{
    // The body asks for company "2" although the admin belongs to company 1, to see which of the
    // two wins.
    const Json created = call(QStringLiteral("admin"), "POST", QStringLiteral("/api/Users/api/users"),
                              {{"username", "k.ward"},
                               {"password", "Ward-pass-9!"},
                               {"conformPassword", "Ward-pass-9!"},
                               {"firstName", "Kim"},
                               {"lastName", "Ward"},
                               {"email", "k.ward@example.org"},
                               {"phoneNumber", "0412345678"},
                               {"role", "TimeAdmin"},
                               {"companyId", "2"}})
                             .json();
    std::vector<std::string> keys;
    for (auto it = created.begin(); it != created.end(); ++it)
        keys.push_back(it.key());
    // The exact list also makes sure that no password field gets into the reply.
    QCOMPARE(keys, (std::vector<std::string>{"id", "firstName", "lastName", "userName", "email", "phoneNumber",
                                             "companyId", "role", "licenseeId", "tenantId", "isLockoutEnabled"}));
    // An admin adds accounts to its own company, whatever the body says.
    QCOMPARE(created["companyId"], Json(1));
    QCOMPARE(created["role"], Json("TimeAdmin"));
    StandinClient newcomer(m_server.origin());
    // Signing in as "K.Ward" finds the account "k.ward", so letter case does not matter in user
    // names.
    QVERIFY(newcomer.signIn(QStringLiteral("K.Ward"), QStringLiteral("Ward-pass-9!")).contains("token"));

    const QString id = QString::fromStdString(created["id"].get<std::string>());
    const Json renamed =
        call(QStringLiteral("admin"), "PUT", QStringLiteral("/api/Users/") + id,
             {{"firstName", "Kimberly"}, {"lastName", "Ward"}, {"email", nullptr}, {"phoneNumber", nullptr}})
            .json();
    QCOMPARE(renamed["firstName"], Json("Kimberly"));
    // A null in the update leaves the stored value alone: the e-mail address was sent as null and
    // is still there.
    QCOMPARE(renamed["email"], Json("k.ward@example.org"));

    // The password is a valid one, so the user name already taken is what causes the 409.
    QCOMPARE(call(QStringLiteral("admin"), "POST", QStringLiteral("/api/Users/api/users"),
                  {{"username", "k.ward"},
                   {"password", "Other-pass-1!"},
                   {"conformPassword", "Other-pass-1!"},
                   {"role", "Guest"}})
                 .status,
             409);
    const StandinClient::Reply removed = call(QStringLiteral("admin"), "DELETE",
                                              QStringLiteral("/api/Users/%1/delete").arg(id));
    QCOMPARE(removed.status, 200);
    // The deletion is answered with plain text, not JSON.
    QVERIFY(removed.contentType.startsWith("text/plain"));
    // The newcomer's token was valid until now and ends with the account.
    QCOMPARE(newcomer.get(QStringLiteral("/api/User")).status, 401);

    // An account behind a trades person stays.
    const Json person = call(QStringLiteral("admin"), "POST", QStringLiteral("/api/TradesPersons/pagination"),
                             StandinClient::searchRequest(1, 1))
                            .json()["items"][0];
    // Uses the account of the first trades person listed. The 409 says that the account exists but
    // is still needed.
    QCOMPARE(call(QStringLiteral("admin"), "DELETE",
                  QStringLiteral("/api/Users/%1/delete")
                      .arg(QString::fromStdString(person["userId"].get<std::string>())))
                 .status,
             409);
}

// Answers the id of an account, or an empty string if there is none. The super-user asks, so that
// neither rank nor company hides an account from the search.
QString TstStandinPermissions::userId(const QString &userName)
{
    const Json page = call(QStringLiteral("superuser"), "POST", QStringLiteral("/api/Users/paginated-list"),
                           StandinClient::searchRequest(1, 50, userName))
                          .json();
    for (const Json &user : page["items"]) {
        // The search also finds parts of names: "admin" brings up "timeadmin" and "inventoryadmin"
        // too. Only the exact name counts.
        if (user["userName"] == userName.toStdString())
            return QString::fromStdString(user["id"].get<std::string>());
    }
    return {};
}

// Priority 1 ranks highest: an Admin (2) may act on its own rank and below, never above.
void TstStandinPermissions::noRoleAboveOwn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path"); // "{id}" stands for the target account's id
    // A user name in the rows about accounts, a role name in the rows about claims, and empty
    // where the request creates something new.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    // Builds a body that is valid in each field, so that only the role in it can be the reason for
    // a refusal.
    auto account = [](const char *name, const char *role) {
        return QByteArray::fromStdString(Json({{"username", name},
                                               {"password", "Rank-pass-1!"},
                                               {"conformPassword", "Rank-pass-1!"},
                                               {"firstName", "Rank"},
                                               {"role", role},
                                               {"companyId", "1"}})
                                             .dump());
    };
    const QByteArray rename = R"({"firstName":"Renamed","lastName":null,"email":null,"phoneNumber":null})";
    // The id of the role is known only at run time and is put in for "{roleId}" by the test. The
    // claim is taken away, not granted, so the rule about claims the caller lacks does not apply.
    const QByteArray claims =
        R"({"roleId":"{roleId}","roleClaims":[{"type":"Permission","value":"Permissions.Users.Delete","selected":false}]})";

    QTest::newRow("admin creates a super-user") << "admin" << QByteArray("POST") << "/api/Users/api/users"
                                                << "" << account("rank.super", "SuperUser") << 403;
    // The time admin may not modify users by default. The test lends it that claim for this row,
    // so that rank is what refuses the request.
    QTest::newRow("time admin with modify creates an admin")
        << "timeadmin" << QByteArray("POST") << "/api/Users/api/users"
        << "" << account("rank.admin", "Admin") << 403;
    QTest::newRow("admin edits a super-user") << "admin" << QByteArray("PUT") << "/api/Users/{id}"
                                              << "superuser" << rename << 403;
    QTest::newRow("admin locks a super-user") << "admin" << QByteArray("GET") << "/api/Users/{id}/deactivate"
                                              << "superuser" << QByteArray() << 403;
    QTest::newRow("admin deletes a super-user") << "admin" << QByteArray("DELETE") << "/api/Users/{id}/delete"
                                                << "superuser" << QByteArray() << 403;
    // With the reset token an admin could set the super-user's password and take over the account,
    // so rank counts here too.
    QTest::newRow("admin takes a super-user's reset token")
        << "admin" << QByteArray("POST") << "/api/Authentication/forgotPassword"
        << "superuser" << QByteArray(R"({"userName":"superuser"})") << 403;
    QTest::newRow("admin changes the super-user claims")
        << "admin" << QByteArray("PUT") << "/api/Roles/SuperUser/Permissions"
        << "SuperUser" << claims << 403;

    // From here on the requests must succeed. They show that the rule stops at the caller's own
    // rank and does not block its ordinary work.
    QTest::newRow("admin creates an admin") << "admin" << QByteArray("POST") << "/api/Users/api/users"
                                            << "" << account("rank.peer", "Admin") << 200;
    QTest::newRow("admin edits a time admin") << "admin" << QByteArray("PUT") << "/api/Users/{id}"
                                              << "timeadmin" << rename << 200;
    QTest::newRow("admin changes the guest's claims")
        << "admin" << QByteArray("PUT") << "/api/Roles/Guest/Permissions"
        << "Guest" << claims << 200;
    QTest::newRow("super-user edits an admin") << "superuser" << QByteArray("PUT") << "/api/Users/{id}"
                                               << "admin" << rename << 200;
}

void TstStandinPermissions::noRoleAboveOwn()
{
    QFETCH(QString, user);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, target);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    // Ids are looked up here, not in the data function, and by the super-user, who can find
    // accounts above the caller's rank.
    if (path.contains(QStringLiteral("{id}")))
        path.replace(QStringLiteral("{id}"), userId(target));
    if (body.contains("{roleId}")) {
        for (const Json &role : call(QStringLiteral("admin"), "GET", QStringLiteral("/api/Roles")).json()) {
            // In the rows with this placeholder the target is the name of a role.
            if (role["name"] == target.toStdString())
                body.replace("{roleId}", QByteArray::fromStdString(role["id"].get<std::string>()));
        }
    }
    // Gives the time admin's role the right to administer users, so only rank stands in the way.
    auto timeAdminModifies = [this](bool selected) {
        // Looks up the role's id and sends the change as the admin. Answers false if the role is
        // missing or the change is refused, which the callers treat as a failure of the test.
        for (const Json &role : call(QStringLiteral("admin"), "GET", QStringLiteral("/api/Roles")).json()) {
            if (role["name"] == "TimeAdmin")
                return call(QStringLiteral("admin"), "PUT", QStringLiteral("/api/Roles/TimeAdmin/Permissions"),
                            {{"roleId", role["id"]},
                             {"roleClaims", Json::array({{{"type", "Permission"},
                                                          {"value", "Permissions.Users.Modify"},
                                                          {"selected", selected}}})}})
                           .status
                       == 200;
        }
        return false;
    };
    const bool asTimeAdmin = user == QLatin1String("timeadmin");
    if (asTimeAdmin)
        QVERIFY(timeAdminModifies(true));

    StandinClient client(m_server.origin());
    client.setToken(m_tokens.value(user));
    const StandinClient::Reply reply = client.send(method, path, body);
    // Taken back before the reply is compared: QCOMPARE returns on failure, and the time admin
    // would keep the claim for the tests that follow.
    if (asTimeAdmin)
        QVERIFY(timeAdminModifies(false));
    QCOMPARE(reply.status, status);
    if (status == 403)
        QVERIFY2(reply.errorMessage().contains(QStringLiteral("higher role")), qPrintable(reply.errorMessage()));
}

QString TstStandinPermissions::roleId(const QString &roleName)
{
    // The super-user reads the roles, so the result does not depend on what the tested user may
    // see.
    for (const Json &role : call(QStringLiteral("superuser"), "GET", QStringLiteral("/api/Roles")).json()) {
        if (role["name"] == roleName.toStdString())
            return QString::fromStdString(role["id"].get<std::string>());
    }
    // An unknown role gives an empty id.
    return {};
}

int TstStandinPermissions::setClaim(const QString &user, const QString &role, const QString &claim, bool selected)
{
    // Lists one claim only. The role's other claims stay as they are, since the service changes
    // just those named.
    const Json body = {
        {"roleId", roleId(role).toStdString()},
        {"roleClaims",
         Json::array({{{"type", "Permission"}, {"value", claim.toStdString()}, {"selected", selected}}})}};
    return call(user, "PUT", QStringLiteral("/api/Roles/%1/Permissions").arg(role), body).status;
}

// A caller hands on only claims it holds itself, and never to its own role; each row starts
// from the seeded claims, with "before" changed by the super-user.
void TstStandinPermissions::claimsCannotBeHandedOn_data()
{
    // The sign at the end tells whether the super-user grants or takes the claim before the
    // request is made.
    QTest::addColumn<QString>("before"); // "Role:claim+" or "Role:claim-", or empty
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("claim");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("status");

    // The admin still ranks above the guest. It is refused because its own role no longer holds
    // what it tries to give.
    QTest::newRow("admin selects a claim taken from its role") << "Admin:Permissions.Users.Delete-"
                                                               << "admin"
                                                               << "Guest"
                                                               << "Permissions.Users.Delete" << true << 403;
    // Nothing is handed on here, as the claim is cleared, not selected. The request is refused
    // because the role is the caller's own.
    QTest::newRow("admin changes its own role") << ""
                                                << "admin"
                                                << "Admin"
                                                << "Permissions.Users.View" << false << 403;
    // Two rules speak against this one: the role is the caller's own, and the time admin does not
    // hold the claim to delete users.
    QTest::newRow("time admin grants its own role delete") << "TimeAdmin:Permissions.Users.Modify+"
                                                           << "timeadmin"
                                                           << "TimeAdmin"
                                                           << "Permissions.Users.Delete" << true << 403;
    // The guest ranks lower and the time admin may modify users, so the missing products claim is
    // what refuses this.
    QTest::newRow("time admin hands products to a guest") << "TimeAdmin:Permissions.Users.Modify+"
                                                          << "timeadmin"
                                                          << "Guest"
                                                          << "Permissions.Navigations.Products" << true << 403;
    // The counterpart to the row above: same caller, same role, but a claim the time admin holds.
    QTest::newRow("time admin hands on a claim it holds")
        << "TimeAdmin:Permissions.Users.Modify+"
        << "timeadmin"
        << "Guest"
        << "Permissions.Navigations.WorkOrderTimes" << true << 200;
    // Taking a claim away hands nothing on.
    QTest::newRow("time admin takes from a guest a claim it lacks")
        << "Guest:Permissions.Navigations.Products+"
        << "timeadmin"
        << "Guest"
        << "Permissions.Navigations.Products" << false << 200;
}

void TstStandinPermissions::claimsCannotBeHandedOn()
{
    QFETCH(QString, before);
    QFETCH(QString, user);
    QFETCH(QString, role);
    QFETCH(QString, claim);
    QFETCH(bool, selected);
    QFETCH(int, status);

    // The time admin may change users throughout, so only the claims rule can refuse it.
    QCOMPARE(setClaim(QStringLiteral("superuser"), QStringLiteral("TimeAdmin"), Permissions::usersModify, true),
             200);
    // The role and claim pairs to set back at the end, starting with the claim just lent to the
    // time admin.
    QList<std::pair<QString, QString>> restore = {{QStringLiteral("TimeAdmin"), Permissions::usersModify}};
    if (!before.isEmpty()) {
        // Splits at the first colon. "Admin:Permissions.Users.Delete-" gives the role "Admin" and
        // the change "Permissions.Users.Delete-". Without its last character that is the claim,
        // and since this is no "+", the claim is cleared.
        const QString change = before.section(QLatin1Char(':'), 1);
        const QString beforeRole = before.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(setClaim(QStringLiteral("superuser"), beforeRole, change.chopped(1), change.endsWith('+')), 200);
        restore.append({beforeRole, change.chopped(1)});
    }
    // Reads as the super-user whether a role has a claim selected. A claim that is not listed
    // counts as not held.
    const auto held = [this](const QString &ofRole, const QString &value) {
        for (const Json &item :
             call(QStringLiteral("superuser"), "GET", QStringLiteral("/api/Roles/%1/Permissions").arg(ofRole))
                 .json()) {
            if (item["value"] == value.toStdString())
                return item["selected"].get<bool>();
        }
        return false;
    };
    // Read after the "before" change, so it holds the state that a refused request must leave
    // untouched.
    const bool heldBefore = held(role, claim);

    StandinClient::Reply reply;
    {
        const Json body = {
            {"roleId", roleId(role).toStdString()},
            {"roleClaims",
             Json::array({{{"type", "Permission"}, {"value", claim.toStdString()}, {"selected", selected}}})}};
        reply = call(user, "PUT", QStringLiteral("/api/Roles/%1/Permissions").arg(role), body);
    }
    const bool heldAfter = held(role, claim);

    // Back to the seeded claims for the next row.
    if (status == 200)
        setClaim(QStringLiteral("superuser"), role, claim, heldBefore);
    // Runs after the claim has gone back to heldBefore, and the order matters. In the last row
    // heldBefore is true only because "before" gave the guest the products claim, so this loop
    // must have the final word and clear it.
    for (const auto &pair : restore) {
        // Plain names: clang 14 cannot capture a structured binding in a lambda.
        const QString &restoreRole = pair.first;
        const QString &restoreClaim = pair.second;
        // Takes the target value from the catalogue of roles, not from the server, whose state the
        // test has already changed.
        const bool seeded = [&] {
            for (const PermissionCatalogue::RoleDefinition &definition : PermissionCatalogue::roles()) {
                if (definition.name == restoreRole)
                    return definition.claims.contains(restoreClaim);
            }
            return false;
        }();
        QCOMPARE(setClaim(QStringLiteral("superuser"), restoreRole, restoreClaim, seeded), 200);
    }

    // Compared only after the claims are back, so a failure in one row does not spoil the next.
    QCOMPARE(reply.status, status);
    // A successful request must leave the claim as asked for. A refused one must not have changed
    // it, whatever its status says.
    QCOMPARE(heldAfter, status == 200 ? selected : heldBefore);
}

// A time admin that may change users but lacks the products claim must not reach it through
// an account of a lower role that holds it (the customer), by making, editing or resetting one.
void TstStandinPermissions::noAccountHoldsALackedClaim_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path"); // "{id}" stands for the target account's id
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    // Leaves out the first name, as these rows are about the role of the new account.
    auto account = [](const char *name, const char *role) {
        return QByteArray::fromStdString(Json({{"username", name},
                                               {"password", "Claim-pass-1!"},
                                               {"conformPassword", "Claim-pass-1!"},
                                               {"role", role},
                                               {"companyId", "1"}})
                                             .dump());
    };
    const QByteArray rename = R"({"firstName":"Renamed","lastName":null,"email":null,"phoneNumber":null})";
    // The test puts the target's user name in for "{target}".
    const QByteArray reset = R"({"userName":"{target}"})";

    // The customer role holds the products claim. Making such an account and signing in with it
    // would give the time admin what its own role lacks.
    QTest::newRow("creates a customer") << QByteArray("POST") << "/api/Users/api/users"
                                        << "" << account("claim.customer", "Customer") << 403;
    QTest::newRow("edits the customer") << QByteArray("PUT") << "/api/Users/{id}"
                                        << "customer" << rename << 403;
    // A reset token would let the time admin sign in as the customer, with the same effect as a
    // new account.
    QTest::newRow("takes the customer's reset token") << QByteArray("POST") << "/api/Authentication/forgotPassword"
                                                      << "customer" << reset << 403;
    // The same three requests aimed at a guest must succeed. This shows that the refusals above
    // depend on what the target's role holds, not on a general ban.
    QTest::newRow("creates a guest") << QByteArray("POST") << "/api/Users/api/users"
                                     << "" << account("claim.guest", "Guest") << 200;
    QTest::newRow("edits the guest") << QByteArray("PUT") << "/api/Users/{id}"
                                     << "guest" << rename << 200;
    QTest::newRow("takes the guest's reset token") << QByteArray("POST") << "/api/Authentication/forgotPassword"
                                                   << "guest" << reset << 200;
}

void TstStandinPermissions::noAccountHoldsALackedClaim()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, target);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    if (path.contains(QStringLiteral("{id}")))
        path.replace(QStringLiteral("{id}"), userId(target));
    // Does nothing for bodies without the placeholder.
    body.replace("{target}", target.toUtf8());
    QCOMPARE(setClaim(QStringLiteral("superuser"), QStringLiteral("TimeAdmin"), Permissions::usersModify, true),
             200);
    StandinClient client(m_server.origin());
    client.setToken(m_tokens.value(QStringLiteral("timeadmin")));
    const StandinClient::Reply reply = client.send(method, path, body);
    // Takes the lent claim back before the reply is compared, so that a failing row does not leave
    // it in place.
    QCOMPARE(setClaim(QStringLiteral("superuser"), QStringLiteral("TimeAdmin"), Permissions::usersModify, false),
             200);

    QCOMPARE(reply.status, status);
    // The refusal must name the products claim. Otherwise a missing right to modify users or a
    // rule about rank could pass for it.
    if (status == 403)
        QVERIFY2(reply.errorMessage().contains(Permissions::navigationsProducts),
                 qPrintable(reply.errorMessage()));
}

void TstStandinPermissions::companiesOfOtherRoles()
{
    const QString list = QStringLiteral("/api/Companies/pagination");
    // The super-user sees both companies, which shows that the second one exists and is merely
    // hidden from the admin below.
    QCOMPARE(
        call(QStringLiteral("superuser"), "POST", list, StandinClient::searchRequest(1, 10)).json()["totalCount"],
        Json(2));
    const Json own = call(QStringLiteral("admin"), "POST", list, StandinClient::searchRequest(1, 10)).json();
    // The total must be 1 as well as the list short, so the count does not give away that there
    // are more companies.
    QCOMPARE(own["totalCount"], Json(1));
    QCOMPARE(own["items"][0]["companyId"], Json("1"));

    QCOMPARE(call(QStringLiteral("admin"), "GET", QStringLiteral("/api/Companies/1")).status, 200);
    // To the admin the other company looks as if it did not exist: 404, not 403. The super-user
    // gets it with the next request.
    QCOMPARE(call(QStringLiteral("admin"), "GET", QStringLiteral("/api/Companies/2")).status, 404);
    QCOMPARE(call(QStringLiteral("superuser"), "GET", QStringLiteral("/api/Companies/2")).status, 200);
    // One valid body for both updates, so that only the company in the path decides the outcome.
    const Json update = {{"name", "Quarry Lane Engineering"}, {"code", "QLE"}, {"description", nullptr}};
    QCOMPARE(call(QStringLiteral("admin"), "PUT", QStringLiteral("/api/Companies/1"), update).status, 200);
    // Changing the other company answers 403, while reading it answers 404.
    QCOMPARE(call(QStringLiteral("admin"), "PUT", QStringLiteral("/api/Companies/2"), update).status, 403);
    // An admin may change its own company but not add one. The total of two companies above also
    // relies on no test adding any.
    QCOMPARE(call(QStringLiteral("admin"), "POST", QStringLiteral("/api/Companies"),
                  {{"name", "New"}, {"code", "NEW"}, {"description", nullptr}})
                 .status,
             403);
    // Archiving is refused even for the admin's own company, which it may otherwise read and
    // change.
    QCOMPARE(call(QStringLiteral("admin"), "GET", QStringLiteral("/api/Companies/archive/1")).status, 403);
}

// Supplies main for this test class. The moc output is included after it because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_MAIN(TstStandinPermissions)
#include "tst_standin_permissions.moc"
