/*
 * Checks the service's sign-in over HTTP: what a good sign-in returns, how bad ones are refused,
 * and how the issued token is judged by the other endpoints. Most tests use one shared server but
 * create their own clients, so a token held by one test does not reach another. The admin token
 * fetched in set-up is kept for the tests that alter or reuse it. Tests that lock an account or
 * need another token lifetime start a server of their own, while the two that change passwords
 * each use an account no other test signs in with.
 */
#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"

#include <QDateTime>
#include <QtTest>

using Json = StandinClient::Json;

namespace {

// Reads the claims from the middle of a token's three dot-separated parts, without checking the
// signature. A token with another number of parts gives null, and unparsable text gives a
// discarded value instead of an exception, so the caller's is_object check catches both.
Json tokenPayload(const QString &token)
{
    const QList<QByteArray> parts = token.toLatin1().split('.');
    if (parts.size() != 3)
        return nullptr;
    const QByteArray payload = QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding);
    return Json::parse(payload.toStdString(), nullptr, false);
}

// Token parts use the URL alphabet without trailing equals signs; the altered tokens are rebuilt
// in the same form, so they differ from a real one only in what the row changes.
QByteArray base64Url(const QByteArray &data)
{
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

// Sign-in, the token it issues and the check every other endpoint makes of it.
class TstStandinSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signInIssuesTokenWithClaims();
    void signInRefusesWrongPassword_data();
    void signInRefusesWrongPassword();
    void lockedAccountCannotSignIn();
    void everyEndpointButSignInNeedsToken_data();
    void everyEndpointButSignInNeedsToken();
    void refusedTokens_data();
    void refusedTokens();
    void expiredTokenIsRefused();
    void passwordResetIsForAdministratorsAndSingleUse();
    void changePasswordChecksCurrentOne();

private:
    StandinProcess m_server;
    // Must stay valid for the whole run, as refusedTokens_data takes it apart and the password
    // reset test signs in with it.
    QString m_adminToken;
};

void TstStandinSignIn::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, which all count on this server or its
    // token.
    QVERIFY(m_server.start({QStringLiteral("--no-demo-records")}));
    StandinClient client(m_server.origin());
    m_adminToken = QString::fromStdString(
        client.signIn(QStringLiteral("admin"), StandinProcess::password())["token"].get<std::string>());
}

void TstStandinSignIn::signInIssuesTokenWithClaims()
{
    StandinClient client(m_server.origin());
    // The user name is sent as TimeAdmin but comes back as timeadmin in the token, so the match
    // ignores case and the stored spelling is used. A plain post keeps the whole reply, including
    // its status and content type.
    const StandinClient::Reply reply = client.post(
        QStringLiteral("/api/Authentication/login"),
        {{"username", "TimeAdmin"}, {"password", StandinProcess::password().toStdString()}, {"rememberMe", true}});
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.contentType.startsWith("application/json"));
    const Json body = reply.json();
    std::vector<std::string> keys;
    // Collected in the order the reply has them, so the comparison fails on a missing, additional
    // or moved key.
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    QCOMPARE(keys, (std::vector<std::string>{"userId", "firstName", "lastName", "token", "refreshToken",
                                             "refreshTokenExpiry", "permissions"}));
    // Arrays compare in order, so this fixes both the permissions granted and their sequence.
    QCOMPARE(body["permissions"],
             Json::array({"Permissions.Navigations.WorkOrderTempTimes", "Permissions.Navigations.WorkOrderTimes",
                          "Permissions.Users.View"}));

    const Json claims = tokenPayload(QString::fromStdString(body["token"].get<std::string>()));
    QVERIFY(claims.is_object());
    QCOMPARE(claims["http://schemas.microsoft.com/ws/2008/06/identity/claims/role"], Json("TimeAdmin"));
    QCOMPARE(claims["http://schemas.xmlsoap.org/ws/2005/05/identity/claims/name"], Json("timeadmin"));
    // The token has to name the same account as the reply around it.
    QCOMPARE(claims["http://schemas.xmlsoap.org/ws/2005/05/identity/claims/nameidentifier"], body["userId"]);
    QCOMPARE(claims["CompanyId"], Json("1"));
    // Expiry is a whole number of seconds since 1970, which is why it can be compared with the
    // current seconds directly.
    QVERIFY(claims["exp"].is_number_integer());
    QVERIFY(claims["exp"].get<qint64>() > QDateTime::currentSecsSinceEpoch());

    // The token opens the service to its holder.
    client.setToken(QString::fromStdString(body["token"].get<std::string>()));
    // Reading back the user name shows whom the token stands for, and not merely that it was
    // accepted.
    const StandinClient::Reply me = client.get(QStringLiteral("/api/User"));
    QCOMPARE(me.status, 200);
    QCOMPARE(me.json()["userName"], Json("timeadmin"));
}

// The unknown user comes with a password that is right for real accounts. All three rows expect
// the same status and text, so the reply does not tell whether the name or the password was wrong.
void TstStandinSignIn::signInRefusesWrongPassword_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "admin"
                                    << "not-the-password";
    QTest::newRow("unknown user") << "nobody" << StandinProcess::password();
    QTest::newRow("empty password") << "admin"
                                    << "";
}

void TstStandinSignIn::signInRefusesWrongPassword()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    StandinClient client(m_server.origin());
    const StandinClient::Reply reply = client.post(
        QStringLiteral("/api/Authentication/login"),
        {{"username", userName.toStdString()}, {"password", password.toStdString()}, {"rememberMe", false}});
    QCOMPARE(reply.status, 401);
    QCOMPARE(reply.errorMessage(), QStringLiteral("Invalid username or password."));
}

void TstStandinSignIn::lockedAccountCannotSignIn()
{
    // A separate server, because locking guest on the shared one would disturb the password reset
    // test, which signs in as guest.
    StandinProcess server;
    QVERIFY(server.start({QStringLiteral("--no-demo-records")}));
    StandinClient admin(server.origin());
    admin.signIn(QStringLiteral("admin"), StandinProcess::password());
    // The two clients hold separate tokens, so guest's can be tried again after admin has locked
    // the account.
    StandinClient guest(server.origin());
    // This sign-in yields both the id to lock and the token that must later stop working.
    const Json guestReply = guest.signIn(QStringLiteral("guest"), StandinProcess::password());
    const QString guestId = QString::fromStdString(guestReply["userId"].get<std::string>());

    QCOMPARE(admin.get(QStringLiteral("/api/Users/%1/deactivate").arg(guestId)).status, 200);
    // The token issued before the lock stops working at once.
    QCOMPARE(guest.get(QStringLiteral("/api/User")).status, 401);
    // Whatever the password, a locked account reads as a wrong password: the answer never
    // confirms a guess.
    const auto attempt = [&server](const QString &password) {
        // A new client for each attempt means that neither sends a token, and returning the full
        // reply allows the two bodies to be compared.
        return StandinClient(server.origin())
            .post(QStringLiteral("/api/Authentication/login"),
                  {{"username", "guest"}, {"password", password.toStdString()}, {"rememberMe", false}});
    };
    const StandinClient::Reply rightPassword = attempt(StandinProcess::password());
    const StandinClient::Reply wrongPassword = attempt(QStringLiteral("Wrong-pass-0!"));
    QCOMPARE(rightPassword.status, 401);
    QCOMPARE(rightPassword.errorMessage(), QStringLiteral("Invalid username or password."));
    // The bodies must be equal byte for byte, not just carry the same message.
    QCOMPARE(rightPassword.body, wrongPassword.body);

    const StandinClient::Reply unlocked = admin.get(QStringLiteral("/api/Users/%1/activate").arg(guestId));
    QCOMPARE(unlocked.status, 200);
    // After unlocking, the original password works again, so the lock did not change it.
    QCOMPARE(unlocked.json()["isLockoutEnabled"], Json(false));
    QVERIFY(guest.signIn(QStringLiteral("guest"), StandinProcess::password()).contains("token"));
}

// Lists method and path pairs that must be refused without a token. Ids such as u1 or w1 need not
// exist, because the token is to be checked before any record is looked up. The login path is
// absent, and so is resetPassword, which the reset test calls without signing in.
void TstStandinSignIn::everyEndpointButSignInNeedsToken_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    const char *const endpoints[][2] = {
        {"POST", "/api/Authentication/forgotPassword"},
        {"POST", "/api/User/changePassword"},
        {"GET", "/api/User"},
        {"POST", "/api/User/update"},
        {"POST", "/api/Users/paginated-list"},
        {"POST", "/api/Users/api/users"},
        {"PUT", "/api/Users/u1"},
        {"DELETE", "/api/Users/u1/delete"},
        {"GET", "/api/Users/u1/activate"},
        {"GET", "/api/Users/u1/deactivate"},
        {"GET", "/api/Roles"},
        {"GET", "/api/Permissions/policies"},
        {"GET", "/api/Roles/Admin/Permissions"},
        {"GET", "/api/Roles/Admin/Policies/Users/Permissions"},
        {"PUT", "/api/Roles/Admin/Permissions"},
        {"POST", "/api/Classifications/pagination"},
        {"POST", "/api/WorkCentres/archived-pagination"},
        {"POST", "/api/TradesPersons"},
        {"PUT", "/api/Readers/r1"},
        {"DELETE", "/api/Companies/1"},
        {"GET", "/api/Readers/Archive/r1"},
        {"GET", "/api/Classifications/unarchive/c1"},
        {"PUT", "/api/WorkCentres/w1/true/set-default-work-centre"},
        {"GET", "/api/Companies/1"},
        {"POST", "/api/Products/pagination"},
        {"POST", "/api/Products"},
        {"DELETE", "/api/Products/p1"},
        {"POST", "/api/Products/add-stock"},
        {"POST", "/api/Products/remove-stock"},
        {"POST", "/api/WorkOrderProductUsages/pagination/w1"},
        {"POST", "/api/WorkOrderTempTimes/pagination"},
        {"POST", "/api/WorkOrderTempTimes/pagination/converted-temp-times"},
        {"PUT", "/api/WorkOrderTempTimes/t1"},
        {"POST", "/api/WorkOrderTempTimes/workordertemptimes/bulk-update-sent"},
        {"POST", "/api/WorkOrderTempTimes/raw-times/pagination"},
        {"DELETE", "/api/WorkOrderTempTimes/raw-times/r1"},
        {"POST", "/api/WorkOrderTempStocks/pagination"},
        {"POST", "/api/WorkOrderTempStocks/pagination/converted-temp-stocks"},
        {"PUT", "/api/WorkOrderTempStocks/s1"},
        {"POST", "/api/WorkOrderTempStocks/workordertempstocks/bulk-update-sent"},
        {"POST", "/api/WorkOrderTimes/create"},
        {"POST", "/api/WorkOrderTimes/bulk-create"},
        {"POST", "/api/WorkOrderTimes/pagination"},
        {"POST", "/api/WorkOrderTimes/archived-pagination"},
        {"GET", "/api/WorkOrderTimes/Archive/t1"},
        {"GET", "/api/WorkOrderTimes/Unarchive/t1"},
        {"DELETE", "/api/WorkOrderTimes/t1"},
        {"POST", "/api/WorkOrders/pagination"},
    };
    // The method is part of the row name because some paths occur twice, such as
    // /api/Roles/Admin/Permissions with GET and PUT.
    for (const auto &endpoint : endpoints)
        QTest::addRow("%s %s", endpoint[0], endpoint[1])
            << QByteArray(endpoint[0]) << QString::fromLatin1(endpoint[1]);
}

void TstStandinSignIn::everyEndpointButSignInNeedsToken()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    StandinClient client(m_server.origin());
    // Every method gets the same empty object. It lacks the fields many endpoints need, so a 401
    // also shows that the token is checked before the body is judged.
    const StandinClient::Reply reply = client.send(method, path, QByteArrayLiteral("{}"));
    QCOMPARE(reply.status, 401);
    // The text differs from the one in refusedTokens: no token at all asks for a sign-in, while a
    // bad token is called invalid or expired.
    QCOMPARE(reply.errorMessage(), QStringLiteral("Sign in to use this service."));
}

void TstStandinSignIn::refusedTokens_data()
{
    QTest::addColumn<QString>("token");
    // Set-up has already run when the rows are built, so the token is there to be split into
    // header, payload and signature.
    const QList<QByteArray> parts = m_adminToken.toLatin1().split('.');
    QByteArray payload = QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding);
    // Changes the role claim only. The row then joins the new payload to the old signature, which
    // no longer fits it.
    payload.replace("\"Admin\"", "\"SuperUser\"");
    QTest::newRow("garbage") << QStringLiteral("not-a-token");
    QTest::newRow("claims changed after signing")
        << QString::fromLatin1(parts[0] + '.' + base64Url(payload) + '.' + parts[2]);
    // The final dot keeps the three-part shape with an empty signature, so the token is not
    // refused just for its number of parts.
    QTest::newRow("signature cut off") << QString::fromLatin1(parts[0] + '.' + parts[1] + '.');
    // The header declares that no signature is needed while the payload is the genuine one. The
    // server has to refuse it, and so may not let the token choose how it is checked.
    QTest::newRow("unsigned, alg none")
        << QString::fromLatin1(base64Url(R"({"alg":"none","typ":"JWT"})") + '.' + parts[1] + '.');
}

void TstStandinSignIn::refusedTokens()
{
    QFETCH(QString, token);
    StandinClient client(m_server.origin());
    client.setToken(token);
    // The request itself is an ordinary list query, which leaves the token as the cause of the
    // 401.
    const StandinClient::Reply reply = client.post(QStringLiteral("/api/Classifications/pagination"),
                                                   StandinClient::searchRequest(1, 10));
    QCOMPARE(reply.status, 401);
    QCOMPARE(reply.errorMessage(), QStringLiteral("The sign-in token is invalid or has expired."));
}

void TstStandinSignIn::expiredTokenIsRefused()
{
    // The lifetime is a start option, so this case cannot use the shared server.
    StandinProcess server;
    QVERIFY(server.start(
        {QStringLiteral("--no-demo-records"), QStringLiteral("--token-lifetime"), QStringLiteral("0")}));
    StandinClient client(server.origin());
    // Signing in still succeeds with a lifetime of 0, but the token has expired by the time it is
    // issued. The next request is refused, so the check grants no leeway for clock differences.
    QVERIFY(client.signIn(QStringLiteral("admin"), StandinProcess::password()).contains("token"));
    QCOMPARE(client.get(QStringLiteral("/api/User")).status, 401);
}

// The order carries the test: two faulty resets come first and must not use up the token, then the
// correct one succeeds, and repeating it fails.
void TstStandinSignIn::passwordResetIsForAdministratorsAndSingleUse()
{
    StandinClient guest(m_server.origin());
    guest.signIn(QStringLiteral("guest"), StandinProcess::password());
    // The reply is a token that resets someone's password: a guest does not get one.
    QCOMPARE(guest.post(QStringLiteral("/api/Authentication/forgotPassword"), {{"userName", "customer"}}).status,
             403);

    StandinClient admin(m_server.origin());
    admin.setToken(m_adminToken);
    const StandinClient::Reply forgot = admin.post(QStringLiteral("/api/Authentication/forgotPassword"),
                                                   {{"userName", "customer"}});
    QCOMPARE(forgot.status, 200);
    QVERIFY(forgot.contentType.startsWith("text/plain"));
    // The reply is the bare token as plain text, not a JSON string, so the body is used as it
    // stands.
    const std::string token = forgot.body.toStdString();
    QVERIFY(!token.empty());

    // Resetting needs no sign-in; the reset token alone authorises it.
    StandinClient anonymous(m_server.origin());
    // The token and user are right and only the repeated password differs, so the 400 comes from
    // that mismatch.
    const Json mismatched = {{"userName", "customer"},
                             {"token", token},
                             {"newPassword", "Fresh-pass-1!"},
                             {"conformPassword", "Other-pass-1!"}};
    QCOMPARE(anonymous.post(QStringLiteral("/api/Authentication/resetPassword"), mismatched).status, 400);
    // Here the passwords agree but the token was issued for customer, so it must not work for
    // guest.
    const Json otherUser = {{"userName", "guest"},
                            {"token", token},
                            {"newPassword", "Fresh-pass-1!"},
                            {"conformPassword", "Fresh-pass-1!"}};
    QCOMPARE(anonymous.post(QStringLiteral("/api/Authentication/resetPassword"), otherUser).status, 400);

    const Json reset = {{"userName", "customer"},
                        {"token", token},
                        {"newPassword", "Fresh-pass-1!"},
                        {"conformPassword", "Fresh-pass-1!"}};
    const StandinClient::Reply done = anonymous.post(QStringLiteral("/api/Authentication/resetPassword"), reset);
    QCOMPARE(done.status, 200);
    QVERIFY(done.contentType.startsWith("text/plain"));
    QVERIFY(anonymous.signIn(QStringLiteral("customer"), QStringLiteral("Fresh-pass-1!")).contains("token"));
    // The same body that just succeeded is now refused, which shows that the token was spent. The
    // account keeps its new password on the shared server.
    QCOMPARE(anonymous.post(QStringLiteral("/api/Authentication/resetPassword"), reset).status, 400);
}

// Uses inventoryadmin because the password stays changed afterwards and no other test signs in
// with that account.
void TstStandinSignIn::changePasswordChecksCurrentOne()
{
    StandinClient client(m_server.origin());
    client.signIn(QStringLiteral("inventoryadmin"), StandinProcess::password());
    const StandinClient::Reply wrong = client.post(
        QStringLiteral("/api/User/changePassword"),
        {{"currentPassword", "guess"}, {"newPassword", "Next-pass-2!"}, {"conformPassword", "Next-pass-2!"}});
    // A wrong current password is a bad request and not a 401, since the sign-in token itself is
    // valid. It must leave the password alone, as the next call still gives the old one as
    // current.
    QCOMPARE(wrong.status, 400);
    const StandinClient::Reply changed = client.post(
        QStringLiteral("/api/User/changePassword"), {{"currentPassword", StandinProcess::password().toStdString()},
                                                     {"newPassword", "Next-pass-2!"},
                                                     {"conformPassword", "Next-pass-2!"}});
    QCOMPARE(changed.status, 200);
    QVERIFY(changed.contentType.startsWith("text/plain"));
    // Both directions are checked: the old password no longer yields a token and the new one does,
    // so the change replaced the password instead of adding a second.
    QVERIFY(!client.signIn(QStringLiteral("inventoryadmin"), StandinProcess::password()).contains("token"));
    QVERIFY(client.signIn(QStringLiteral("inventoryadmin"), QStringLiteral("Next-pass-2!")).contains("token"));
}

QTEST_MAIN(TstStandinSignIn)
#include "tst_standin_sign_in.moc"
