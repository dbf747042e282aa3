/*
 * Drives sign-in, sign-out and the end of a refused session through the objects in the container,
 * against a scripted backend. init() sets up fresh preferences and a new backend, registers the
 * objects, points the static navigator at m_navigations and signs out, so a case begins in the
 * initial state with no recorded moves. A case then scripts a reply for the login path, calls
 * signIn() and compares the returned state, the static LoginService::authState(), the stored keys,
 * the toasts, the moves and the requests the backend received. jwt(), claims() and reply() build a
 * good answer, which the failing rows alter to get bad ones.
 */
#include "auth_test_kit.h"

#include "core/clients/api_client.h"
#include "core/clients/server_endpoint.h"
#include "core/utils/data_protector.h"
#include "core/utils/preference_store.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/authentication/presentation/services/login_service.h"
#include "injection_container.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QFile>
#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace AuthTestKit;

namespace {
const QString loginPath = QStringLiteral("/api/Authentication/login");

// The exact set of keys a sign-in writes without "Remember Me". storedKeysAfterSignIn() expects
// these plus "isAuthenticated", and aRefusedSignInEndsTheSession() expects them all gone, so a
// newly stored key belongs in this list.
const QStringList signInKeys{
    "company_id", "refresh_token", "refresh_token_expiry", "token",    "token_expiry", "user_data",
    "user_id",    "user_name",     "user_permissions",     "user_role"};

// Sorting makes two key lists comparable whatever order the store returns them in.
QStringList sortedKeys(const PreferenceStore &store)
{
    QStringList keys = store.keys();
    keys.sort();
    return keys;
}

// The password has a space at each end on purpose: if any layer trimmed it, the request body would
// no longer match the expected bytes.
LoginRequestModel request(bool rememberMe = false)
{
    return LoginRequestModel{QStringLiteral("ada"), QStringLiteral(" s3cret pass "), rememberMe};
}
} // namespace

class TestSignIn : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void requestBodyAsTyped_data();
    void requestBodyAsTyped();
    void storedKeysAfterSignIn();
    void unusableRepliesStoreNothing_data();
    void unusableRepliesStoreNothing();
    void replyVariants();
    void destinationByRole_data();
    void destinationByRole();
    void signInWhileOneRunsIsIgnored();
    void signOutClearsEverythingButKeepsObjects();
    void aRefusedSignInEndsTheSession_data();
    void aRefusedSignInEndsTheSession();
    void secretsNeverReachTheConsole();

private:
    AuthState signIn(LoginRequestModel model = request());
    // Asks the container on each call and keeps no pointer in the fixture, so nothing here holds
    // the service once cleanup() resets the container.
    std::shared_ptr<LoginService> service() { return sl().get<LoginService>(); }

    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
    // Locations passed to the navigator, in order. Cases compare the whole list, so an extra move
    // fails them as well as a missing one.
    QStringList m_navigations;
};

void TestSignIn::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    registerAgainst(*m_backend);
    m_navigations.clear();
    // The navigator is static and captures this, so it must not outlive the fixture's use of it;
    // cleanup() replaces it with an empty one.
    LoginService::setNavigator(
        [this](const ViewContext &, const QString &location) { m_navigations << location; });
    // Start every case signed out.
    QCoro::waitFor(service()->logout({}));
    // The sign-out above moves to the login page itself. Without this second clear each case would
    // start with "/login" already in the list.
    m_navigations.clear();
}

// Takes things down in the reverse order of init(): first the callback that points at this object,
// then the registered objects, then the backend they were registered against, and the preferences
// last.
void TestSignIn::cleanup()
{
    LoginService::setNavigator({});
    sl().reset();
    m_backend.reset();
    m_prefs.reset();
}

// Blocks in a nested event loop until the sign-in has finished, so network replies are still
// handled while the test waits.
AuthState TestSignIn::signIn(LoginRequestModel model)
{
    return QCoro::waitFor(service()->login(std::move(model), {}));
}

void TestSignIn::requestBodyAsTyped_data()
{
    QTest::addColumn<bool>("rememberMe");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("remember me") << true
                                 << QByteArray(
                                        R"({"username":"ada","password":" s3cret pass ","rememberMe":true})");
    QTest::newRow("forget me") << false
                               << QByteArray(
                                      R"({"username":"ada","password":" s3cret pass ","rememberMe":false})");
}

void TestSignIn::requestBodyAsTyped()
{
    QFETCH(bool, rememberMe);
    QFETCH(QByteArray, body);
    m_backend->on("POST", loginPath, ScriptedResponse::json(reply(jwt(claims()))));
    QCOMPARE(signIn(request(rememberMe)), AuthState::authenticated);
    QCOMPARE(m_backend->requestLines(), QStringList{"POST /api/Authentication/login"});
    // The comparison is byte for byte, so the order of the keys and the spaces in the password
    // count too.
    QCOMPARE(m_backend->requests().first().body, body);
    // "isAuthenticated" is written only when the user asked to be remembered.
    QCOMPARE(m_prefs->store()->getBool(QStringLiteral("isAuthenticated")),
             rememberMe ? std::optional<bool>(true) : std::nullopt);
}

void TestSignIn::storedKeysAfterSignIn()
{
    // The role is put into the token's claims, and reading "TimeAdmin" back from user_role below
    // shows that it was taken from there.
    const QString token = jwt(claims(QStringLiteral("TimeAdmin")));
    m_backend->on("POST", loginPath, ScriptedResponse::json(reply(token)));
    ToastRecorder toasts;
    QCOMPARE(signIn(request(true)), AuthState::authenticated);
    QCOMPARE(LoginService::authState(), AuthState::authenticated);
    QCOMPARE(toasts.lines(), QStringList{"success|-|Login Successful"});

    const auto store = m_prefs->store();
    // A copy is extended and sorted, since sortedKeys() returns sorted names and the lists are
    // compared position by position.
    QStringList expected = QStringList(signInKeys) << "isAuthenticated";
    expected.sort();
    QCOMPARE(sortedKeys(*store), expected);
    auto text = [&](const char *key) { return store->getString(QString::fromLatin1(key)).value_or("<none>"); };
    // Comes from the token's exp claim and is written in UTC with milliseconds, the form the
    // start-up check reads back. The refresh token's expiry below has no milliseconds.
    QCOMPARE(text("token_expiry"), QStringLiteral("2025-01-01T00:00:00.000Z"));
    QCOMPARE(text("user_role"), QStringLiteral("TimeAdmin"));
    QCOMPARE(text("user_name"), QStringLiteral("ada"));
    QCOMPARE(text("user_id"), QStringLiteral("u-17"));
    QCOMPARE(text("company_id"), QStringLiteral("c-3"));
    QCOMPARE(text("refresh_token_expiry"), QStringLiteral("2025-02-01T00:00:00Z"));
    QCOMPARE(store->getStringList(QStringLiteral("user_permissions")), QStringList{"Permissions.Users.View"});

    // Credentials are stored protected, never in the clear.
    QCOMPARE(DataProtector::unprotect(text("token")), token);
    QCOMPARE(DataProtector::unprotect(text("refresh_token")), QStringLiteral("refresh-secret"));
    const auto userData = DataProtector::unprotect(text("user_data"));
    QVERIFY(userData);
    QCOMPARE(userData->toStdString(),
             reply(token).dump()); // the parsed reply, keys in model order
    // Read as raw bytes, past both the store and DataProtector, so the checks see what really lies
    // on disk. The payload is searched for on its own because base64url hides nothing: whoever
    // finds that part can decode the claims.
    QFile file(m_prefs->dir() + QStringLiteral("/preferences.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    QVERIFY(!onDisk.contains(token.toLatin1()));
    QVERIFY(!onDisk.contains(token.section(QLatin1Char('.'), 1, 1).toLatin1()));
    QVERIFY(!onDisk.contains("refresh-secret"));

    // The next request already carries the new token.
    m_backend->on("GET", "/api/User", ScriptedResponse::json(Json::object()));
    QCoro::waitFor(sl().get<ApiClient>()->getRequest(QStringLiteral("/api/User"), {}));
    // Shows that the client picks up the new token without being registered again after the
    // sign-in.
    QCOMPARE(m_backend->requests().last().header("authorization"), "Bearer " + token.toLatin1());
    QCOMPARE(service()->currentUserName(), QStringLiteral("ada"));
}

void TestSignIn::unusableRepliesStoreNothing_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("reason"); // the console's reason, where it matters

    const Json good = claims();
    // Two ways to build a bad reply: withClaims wraps odd claims in a well-formed token, while
    // withToken puts any text in the token's place.
    auto withClaims = [](Json c) { return ScriptedResponse::json(reply(jwt(c))); };
    auto withToken = [](const QString &token) { return ScriptedResponse::json(reply(token)); };

    {
        Json r = reply(jwt(good));
        r.erase("token");
        QTest::newRow("no token") << ScriptedResponse::json(r) << QStringList{} << QString();
    }
    {
        Json r = reply(jwt(good));
        r["token"] = nullptr;
        QTest::newRow("null token") << ScriptedResponse::json(r) << QStringList{} << QString();
    }
    // A token must have exactly three parts separated by dots. "abc.def" has two, and the row
    // after it adds ".x" to a good token to make four.
    QTest::newRow("token of two parts") << withToken(QStringLiteral("abc.def")) << QStringList{} << QString();
    QTest::newRow("token of four parts")
        << withToken(jwt(good) + QStringLiteral(".x")) << QStringList{} << QString();
    // This has three parts, so counting them isn't enough to refuse it; "!" lies outside the
    // base64url alphabet.
    QTest::newRow("payload not base64url") << withToken(QStringLiteral("a.!!!.c")) << QStringList{} << QString();
    QTest::newRow("payload not JSON") << withToken(QStringLiteral("a.")
                                                   + QString::fromLatin1(QByteArray("{nope").toBase64()) + ".c")
                                      << QStringList{} << QString();
    // The payload decodes to [1], which is valid JSON but not an object that could hold claims.
    QTest::newRow("payload an array") << withClaims(Json::array({1})) << QStringList{} << QString();
    {
        Json c = good;
        c[roleClaim] = Json::array({"Admin", "Guest"});
        QTest::newRow("role claim a list") << withClaims(c) << QStringList{} << QString();
    }
    {
        Json c = good;
        c["CompanyId"] = 3;
        QTest::newRow("company a number") << withClaims(c) << QStringList{} << QString();
    }
    {
        Json c = good;
        c["exp"] = "1735689600";
        QTest::newRow("exp as text") << withClaims(c) << QStringList{} << QString();
    }
    {
        Json c = good;
        c["exp"] = 1735689600.5;
        QTest::newRow("exp with a fraction") << withClaims(c) << QStringList{} << QString();
    }
    {
        Json c = good;
        // In milliseconds this is 9,000,000,000,000,000,000, which still fits a signed 64-bit
        // number (the limit is about 9.22 times 10 to the 18th). A check for overflow alone would
        // let it through.
        c["exp"] = 9'000'000'000'000'000LL;
        QTest::newRow("exp out of range") << withClaims(c) << QStringList{} << QString();
    }
    {
        Json r = reply(jwt(good));
        r["userId"] = 17;
        QTest::newRow("userId a number") << ScriptedResponse::json(r) << QStringList{} << QString();
    }
    {
        Json r = reply(jwt(good));
        // One wrong entry spoils the whole list: the sign-in fails, and "a" is not kept on its
        // own.
        r["permissions"] = Json::array({"a", 2});
        QTest::newRow("permission not text") << ScriptedResponse::json(r) << QStringList{} << QString();
    }
    QTest::newRow("reply is text") << ScriptedResponse::text("ok") << QStringList{}
                                   << "Login error: The sign-in reply is not an object";
    QTest::newRow("reply is an array") << ScriptedResponse::json(Json::array()) << QStringList{} << QString();
    // The one row that expects a toast, built from the server's own tag and message. The other
    // replies arrive but can't be used, and those failures show no toast.
    QTest::newRow("refused by the server")
        << ScriptedResponse::json(
               Json{{"errors", Json::array({Json{{"message", "Invalid credentials"}, {"tag", "Login"}}})}}, 401)
        << QStringList{"error|Login|Invalid credentials"}
        << "Login error: the service refused the sign-in or could not be reached";
}

void TestSignIn::unusableRepliesStoreNothing()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(QStringList, toasts);
    QFETCH(QString, reason);
    m_backend->on("POST", loginPath, response);
    // Taken just before the attempt and compared afterwards, so the case proves that the attempt
    // added and removed no key, whatever the store held.
    const QStringList before = sortedKeys(*m_prefs->store());
    ToastRecorder recorder;
    LogCapture log;
    QCOMPARE(signIn(request(true)), AuthState::failed);
    // An empty reason means that the row doesn't check the console text.
    if (!reason.isEmpty())
        QVERIFY2(log.contains(reason), qPrintable(log.lines().join(QLatin1Char('\n'))));
    QCOMPARE(LoginService::authState(), AuthState::failed);
    QCOMPARE(recorder.lines(), toasts);
    QCOMPARE(sortedKeys(*m_prefs->store()), before);
    QVERIFY(m_navigations.isEmpty());

    // The next start counts the user as signed out.
    QCoro::waitFor(service()->initializeAuthState());
    // A failed attempt leaves the state at failed; the start-up check finds no stored sign-in and
    // turns it back to initial.
    QCOMPARE(LoginService::authState(), AuthState::initial);
}

// The counterpart of the unusable replies: expiry, name, company and permissions may be absent or
// null and the sign-in still succeeds. What may be missing is allowed, while a value of the wrong
// type is refused.
void TestSignIn::replyVariants()
{
    auto local = sl().get<AuthenticationLocalDataSource>();
    Json c = claims();
    c.erase("exp");
    c[nameClaim] = nullptr;
    c.erase("CompanyId");
    Json r = reply(jwt(c));
    r.erase("userId");
    // With userId gone, "id" has to supply the value. The stored user data is expected to hold it
    // under "userId" again.
    r["id"] = "from-id";
    r.erase("permissions");
    m_backend->on("POST", loginPath, ScriptedResponse::json(r));

    // A cache filled by an earlier sign-in is replaced, not kept.
    QCoro::waitFor(local->saveAuthData(AuthModel::fromJson(reply(jwt(claims())))));
    // Proves that the permission is in the cache first; otherwise its absence after the sign-in
    // would say nothing about replacement.
    QVERIFY(local->hasPermission(QStringLiteral("Permissions.Users.View")));

    QCOMPARE(signIn(), AuthState::authenticated);
    const auto store = m_prefs->store();
    // An empty optional never equals a plain value, so these comparisons demand that the key
    // exists with an empty text. Missing fields are written as empty, not left out.
    QCOMPARE(store->getString(QStringLiteral("token_expiry")), QString());
    QCOMPARE(store->getString(QStringLiteral("user_name")), QString());
    QCOMPARE(store->getString(QStringLiteral("company_id")), QString());
    QCOMPARE(store->getStringList(QStringLiteral("user_permissions")), QStringList());
    QVERIFY(!local->hasPermission(QStringLiteral("Permissions.Users.View")));
    const auto userData = DataProtector::unprotect(*store->getString(QStringLiteral("user_data")));
    const Json stored = Json::parse(userData->toStdString());
    // The first key is userId although the reply carried "id", so what is stored is the parsed
    // model written out again and not the text as received.
    QCOMPARE(stored.begin().key(), std::string("userId"));
    QCOMPARE(stored["userId"], Json("from-id"));
    QVERIFY(stored["permissions"].is_null());

    // Without an expiry the next start is signed out.
    LogCapture log;
    QCoro::waitFor(service()->initializeAuthState());
    QCOMPARE(LoginService::authState(), AuthState::initial);
    QVERIFY(log.contains(QStringLiteral("No expiry date found, triggering re-login")));
}

void TestSignIn::destinationByRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("consoleRole");
    QTest::newRow("Admin") << "Admin"
                           << "/processing-time"
                           << "UserRole.admin";
    QTest::newRow("SuperUser") << "SuperUser"
                               << "/processing-time"
                               << "UserRole.superUser";
    // A known role can still lead to the login page: TimeAdmin and Customer are recognised in the
    // log but are not sent to the processing page. The sign-in itself succeeds in every row.
    QTest::newRow("TimeAdmin") << "TimeAdmin"
                               << "/login"
                               << "UserRole.timeAdmin";
    QTest::newRow("Customer") << "Customer"
                              << "/login"
                              << "UserRole.customer";
    // Role names are matched with their case: "admin" is not "Admin", so it counts as unknown and
    // goes to the login page.
    QTest::newRow("lower-case admin") << "admin"
                                      << "/login"
                                      << "UserRole.unknown";
}

void TestSignIn::destinationByRole()
{
    QFETCH(QString, role);
    QFETCH(QString, destination);
    QFETCH(QString, consoleRole);
    m_backend->on("POST", loginPath, ScriptedResponse::json(reply(jwt(claims(role)))));
    LogCapture log;
    QCOMPARE(signIn(), AuthState::authenticated);
    QCOMPARE(m_navigations, QStringList{destination});
    QVERIFY(log.contains(QStringLiteral("User Role: ") + consoleRole));
}

void TestSignIn::signInWhileOneRunsIsIgnored()
{
    ScriptedResponse slow = ScriptedResponse::json(reply(jwt(claims())));
    // Holds the first reply back for 300 ms, so the second attempt is sure to be made while the
    // first is still waiting.
    slow.delayMs = 300;
    m_backend->on("POST", loginPath, slow);
    // A QCoro task starts running when it is called and goes on until it first has to wait. That
    // is why isLoginRunning() is already true on the next line, before any event loop has run.
    auto first = service()->login(request(), {});
    QVERIFY(service()->isLoginRunning());
    // The ignored call returns the state as it stands, which is still initial because the first
    // sign-in hasn't finished. The request count of 1 below confirms that it sent nothing.
    QCOMPARE(signIn(), AuthState::initial); // answered at once, nothing sent
    QCOMPARE(QCoro::waitFor(std::move(first)), AuthState::authenticated);
    QCOMPARE(m_backend->requests().size(), 1);
    QVERIFY(!service()->isLoginRunning());
    // Once finished, a new sign-in goes out again.
    QCOMPARE(signIn(), AuthState::authenticated);
    QCOMPARE(m_backend->requests().size(), 2);
}

void TestSignIn::signOutClearsEverythingButKeepsObjects()
{
    m_backend->on("POST", loginPath, ScriptedResponse::json(reply(jwt(claims()))));
    QCOMPARE(signIn(request(true)), AuthState::authenticated);
    const auto store = m_prefs->store();
    // These two keys and the server address have nothing to do with the sign-in. They are stored
    // to show that a chosen sign-out empties the whole store, unlike a session ended by a refusal,
    // which keeps the theme.
    store->setString(QStringLiteral("qo_theme_mode"), QStringLiteral("dark"));
    store->setString(QStringLiteral("UPLOAD_DAT_DOWNLOAD_LOCATION"), QStringLiteral("/tmp/x"));
    ServerEndpoint::store(QStringLiteral("https://other.example"));
    // Kept to compare pointers after the sign-out: the container must still return the same
    // objects, so code that holds one of them goes on working.
    const auto serviceBefore = service();
    const auto localBefore = sl().get<AuthenticationLocalDataSource>();
    m_navigations.clear();

    ToastRecorder toasts;
    QCoro::waitFor(service()->logout({}));
    QCOMPARE(store->keys(), QStringList());
    store->reload(); // and on disk too
    QCOMPARE(store->keys(), QStringList());
    QCOMPARE(ServerEndpoint::stored(), std::nullopt);
    QCOMPARE(LoginService::authState(), AuthState::initial);
    QCOMPARE(toasts.lines(), QStringList{"success|-|Logout Successful"});
    QCOMPARE(m_navigations, QStringList{"/login"});
    QCOMPARE(service()->currentUserName(), std::nullopt);

    QCOMPARE(service(), serviceBefore);
    QCOMPARE(sl().get<AuthenticationLocalDataSource>(), localBefore);
    // The permission cache is not part of the store.
    QVERIFY(localBefore->hasPermission(QStringLiteral("Permissions.Users.View")));

    // Signing in again works on the same objects.
    QCOMPARE(signIn(), AuthState::authenticated);
    QCOMPARE(service(), serviceBefore);
}

void TestSignIn::aRefusedSignInEndsTheSession_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ends");
    // Of the three refusals just 401 ends the session; 403 and 400 are reported, and the user
    // stays signed in.
    QTest::newRow("401: the sign-in is no longer valid") << 401 << true;
    QTest::newRow("403: a claim not held") << 403 << false;
    QTest::newRow("400: a refused value") << 400 << false;
}

void TestSignIn::aRefusedSignInEndsTheSession()
{
    QFETCH(int, status);
    QFETCH(bool, ends);
    m_backend->on("POST", loginPath, ScriptedResponse::json(reply(jwt(claims()))));
    QCOMPARE(signIn(), AuthState::authenticated);
    const auto store = m_prefs->store();
    store->setString(QStringLiteral("qo_theme_mode"), QStringLiteral("dark"));
    // The same body, with the tag "Unauthorized", is sent for all three statuses. The status code
    // alone must therefore decide whether the session ends.
    const Json refusal = {{"errors", Json::array({{{"message", "The account is locked or no longer exists."},
                                                   {"tag", "Unauthorized"}}})}};
    m_backend->on("GET", "/api/User", ScriptedResponse::json(refusal, status));
    // Drops the move made by the sign-in above, so the list holds just what the refusals cause.
    m_navigations.clear();
    ToastRecorder toasts;

    // Two requests under way when the service stops taking the token: one message, one move.
    const auto api = sl().get<ApiClient>();
    // Both requests are started before either is awaited, so both go out during the same session.
    // The second 401 then meets a session that is already over and must add neither a toast nor a
    // move.
    auto first = api->getRequest(QStringLiteral("/api/User"), {});
    auto second = api->getRequest(QStringLiteral("/api/User"), {});
    QCOMPARE(QCoro::waitFor(std::move(first)), std::nullopt);
    QCOMPARE(QCoro::waitFor(std::move(second)), std::nullopt);

    const QString message = QStringLiteral("error|Unauthorized|The account is locked or no longer exists.");
    // When the session goes on, each refusal is reported for itself, so two requests give two
    // equal toasts and no move.
    if (!ends) {
        QCOMPARE(toasts.lines(), (QStringList{message, message}));
        QCOMPARE(LoginService::authState(), AuthState::authenticated);
        QVERIFY(m_navigations.isEmpty());
        return;
    }
    QCOMPARE(toasts.lines(), QStringList{message});
    QCOMPARE(LoginService::authState(), AuthState::initial);
    QCOMPARE(m_navigations, QStringList{"/login"});
    // The sign-in goes; the user's preferences stay.
    for (const QString &key : signInKeys)
        QVERIFY2(!store->contains(key), qPrintable(key));
    QCOMPARE(store->getString(QStringLiteral("qo_theme_mode")), std::optional<QString>("dark"));
    QCOMPARE(service()->currentUserName(), std::nullopt);
    // Signed out, a refusal is an error like any other.
    auto later = api->getRequest(QStringLiteral("/api/User"), {});
    QCOMPARE(QCoro::waitFor(std::move(later)), std::nullopt);
    // Still the single entry from before: a 401 that arrives when nobody is signed in doesn't send
    // the user to the login page again.
    QCOMPARE(m_navigations, QStringList{"/login"});
}

// One capture spans three attempts: a success, a reply with unusable claims and a refusal by the
// server. Each takes its own path through the logging, so a secret could slip out on any of them.
void TestSignIn::secretsNeverReachTheConsole()
{
    const QString token = jwt(claims());
    LogCapture log;
    m_backend->on("POST", loginPath, ScriptedResponse::json(reply(token)));
    QCOMPARE(signIn(), AuthState::authenticated);
    Json bad = claims();
    bad[roleClaim] = Json::array({"Admin"});
    m_backend->on("POST", loginPath, ScriptedResponse::json(reply(jwt(bad))));
    QCOMPARE(signIn(), AuthState::failed);
    m_backend->on("POST", loginPath, ScriptedResponse::json(Json{{"message", "nope"}}, 401));
    QCOMPARE(signIn(), AuthState::failed);

    // Shows that the capture works and that a failure was logged. On an empty log the searches
    // below would pass without proving anything.
    QVERIFY(log.contains(QStringLiteral("Login failed:")));
    // The password is searched for without its outer spaces, so a trimmed copy is found as well.
    // The payload of each token is looked for separately, in case just a part of a token was
    // written.
    for (const QString &secret : {QStringLiteral("s3cret pass"), token, token.section(QLatin1Char('.'), 1, 1),
                                  QStringLiteral("refresh-secret"), jwt(bad).section(QLatin1Char('.'), 1, 1)}) {
        QVERIFY2(!log.contains(secret), qPrintable(log.lines().join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(TestSignIn)
#include "tst_sign_in.moc"
