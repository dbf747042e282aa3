/*
 * Sends requests through ApiClient to a scripted backend and checks them from three sides: the
 * reply handed back, the toasts shown to the user, and the requests the backend recorded. init()
 * supplies fresh preferences and a fresh backend, and client() joins the two into an ApiClient, so
 * a test scripts its answers with on(), stores a token if it needs one, and only then sends. A
 * ToastRecorder has to exist before the request whose toasts are compared. Requests are
 * coroutines, and await() blocks on them so that the slots can stay plain functions.
 */
#include "core/clients/api_client.h"
#include "core/clients/api_path.h"
#include "core/utils/data_protector.h"
#include "core/utils/preference_store.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

#include <qcoro/qcorotask.h>

using Json = nlohmann::ordered_json;

namespace {
// Spins a nested event loop until the task finishes and hands back its result. The task is moved
// in because a QCoro::Task cannot be copied.
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}
} // namespace

// Qt Test runs a slot once for each row of the matching _data slot, with init() and cleanup()
// around every single row, so rows share no state through the members.
class TestApiClient : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void replies_data();
    void replies();
    void bearerTokenOnlyWhenStored_data();
    void bearerTokenOnlyWhenStored();
    void bodyAndHeadersAsSent();
    void encodedSegmentsStayOneSegment();
    void redirectIsNotFollowed();
    void refusedConnection();
    void closedConnection();
    void creatingRequestIsNeverResent_data();
    void creatingRequestIsNeverResent();
    void timeouts_data();
    void timeouts();
    void receiveTimeoutForEveryVerb_data();
    void receiveTimeoutForEveryVerb();
    void defaultTimeouts();

private:
    ApiClient client(std::chrono::milliseconds connect = std::chrono::milliseconds(50'000),
                     std::chrono::milliseconds receive = std::chrono::milliseconds(30'000));

    // Holds the token store the client reads. It is created before the backend and released after
    // it.
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
};

// Starting from a new backend is what allows tests to compare absolute request counts, and new
// preferences mean that a token stored by an earlier row cannot add a header here.
void TestApiClient::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
}

void TestApiClient::cleanup()
{
    // Reverse order of creation. The ApiClient of a test is a local variable, so it is already
    // gone by now and cannot be left holding the store.
    m_backend.reset();
    m_prefs.reset();
}

// Points the client at the backend's origin, so tests pass nothing but a path. The default
// arguments equal the values that defaultTimeouts() expects; tests of slow servers pass shorter
// ones.
ApiClient TestApiClient::client(std::chrono::milliseconds connect, std::chrono::milliseconds receive)
{
    ApiClientOptions options;
    options.endpoint = m_backend->origin();
    options.connectTimeout = connect;
    options.receiveTimeout = receive;
    return ApiClient(m_prefs->store(), options);
}

// Each toast is written as kind, title and text joined by "|", with "-" where there is no title.
// An error with tag T and message M therefore reads "error|T|M".
void TestApiClient::replies_data()
{
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QString>("result"); // dump of the result, "nothing" for none
    QTest::addColumn<QStringList>("toasts");

    // The two generic texts differ by cause: the short one is for a failure status whose body says
    // nothing usable, the longer one for a success status whose JSON cannot be parsed.
    const QString unexpected = QStringLiteral("error|-|An unexpected error occurred.");
    const QString unexpectedLater = QStringLiteral(
        "error|-|An unexpected error occurred. Please try again later.");

    QTest::newRow("200 object") << ScriptedResponse::json(Json{{"id", 7}}) << R"({"id":7})" << QStringList{};
    QTest::newRow("200 array") << ScriptedResponse::json(Json::array({1, 2})) << "[1,2]" << QStringList{};
    QTest::newRow("200 JSON string") << ScriptedResponse::json(Json("tok")) << R"("tok")" << QStringList{};
    // Text that is not JSON comes back as a JSON string, hence the quotes in the dump. Callers get
    // one result type for both kinds of body.
    QTest::newRow("200 plain text") << ScriptedResponse::text("Deleted") << R"("Deleted")" << QStringList{};
    // The byte FF can never occur in UTF-8 and is replaced by U+FFFD, the bytes EF BF BD. Left as
    // it is, it would make dump() throw, since nlohmann::json refuses invalid UTF-8 by default.
    QTest::newRow("200 malformed UTF-8 text")
        << ScriptedResponse::text("a\xff") << QString::fromUtf8("\"a\xEF\xBF\xBD\"") << QStringList{};
    // An empty body still gives a value here, the empty JSON string, so a caller that tests the
    // reply sees a success.
    QTest::newRow("204 without content type") << ScriptedResponse::empty(204) << R"("")" << QStringList{};
    {
        // The same empty body labelled as JSON gives no value, yet no toast either. A missing
        // reply therefore does not prove that the user was told something.
        ScriptedResponse r = ScriptedResponse::empty(200);
        r.contentType = "application/json";
        QTest::newRow("200 empty JSON") << r << "nothing" << QStringList{};
    }
    {
        // The content type decides whether a body is parsed; the same text sent as plain text
        // would be a valid string result.
        ScriptedResponse r = ScriptedResponse::text("{not json");
        r.contentType = "application/json";
        QTest::newRow("200 malformed JSON") << r << "nothing" << QStringList{unexpectedLater};
    }
    // Two entries, so the rows below can show that only the first becomes a toast.
    const Json twoErrors = {
        {"errors", Json::array({Json{{"message", "M"}, {"tag", "T"}}, Json{{"message", "M2"}, {"tag", "T2"}}})}};
    QTest::newRow("400 errors, first shown")
        << ScriptedResponse::json(twoErrors, 400) << "nothing" << QStringList{"error|T|M"};
    QTest::newRow("500 errors like 4xx")
        << ScriptedResponse::json(twoErrors, 500) << "nothing" << QStringList{"error|T|M"};
    // Each missing part has its own fallback: "Error" for the tag and "No details available." for
    // the message.
    QTest::newRow("error without message and tag")
        << ScriptedResponse::json(Json{{"errors", Json::array({Json::object()})}}, 400) << "nothing"
        << QStringList{"error|Error|No details available."};
    // Inside an errors entry null counts as missing. The top-level message further down behaves
    // differently: there null is printed as the word "null".
    QTest::newRow("error with null message and tag")
        << ScriptedResponse::json(Json{{"errors", Json::array({Json{{"message", nullptr}, {"tag", nullptr}}})}},
                                  400)
        << "nothing" << QStringList{"error|Error|No details available."};
    QTest::newRow("error element not an object")
        << ScriptedResponse::json(Json{{"errors", Json::array({"boom"})}}, 400) << "nothing"
        << QStringList{"error|Error|No details available."};
    // Values that are not strings are shown as their JSON text, so tag 1 and message 42 give
    // "error|1|42".
    QTest::newRow("number message and tag")
        << ScriptedResponse::json(Json{{"errors", Json::array({Json{{"message", 42}, {"tag", 1}}})}}, 422)
        << "nothing" << QStringList{"error|1|42"};
    // An empty array still counts as an errors answer: the generic text is not used and the
    // request fails silently.
    QTest::newRow("empty errors: no toast")
        << ScriptedResponse::json(Json{{"errors", Json::array()}}, 400) << "nothing" << QStringList{};
    QTest::newRow("404 message") << ScriptedResponse::json(Json{{"message", "Gone"}}, 404) << "nothing"
                                 << QStringList{"error|-|Error: Gone"};
    QTest::newRow("null message") << ScriptedResponse::json(Json{{"message", nullptr}}, 400) << "nothing"
                                  << QStringList{"error|-|Error: null"};
    // "errors" takes precedence only when it is an array. The string "x" is passed over and the
    // message is used instead.
    QTest::newRow("errors not an array, message")
        << ScriptedResponse::json(Json{{"errors", "x"}, {"message", "M"}}, 400) << "nothing"
        << QStringList{"error|-|Error: M"};
    QTest::newRow("409 plain text") << ScriptedResponse::text("conflict", 409) << "nothing"
                                    << QStringList{unexpected};
    QTest::newRow("409 object without keys")
        << ScriptedResponse::json(Json{{"a", 1}}, 409) << "nothing" << QStringList{unexpected};
    QTest::newRow("503 empty") << ScriptedResponse::empty(503) << "nothing" << QStringList{unexpected};
    QTest::newRow("101-399 range: 304") << ScriptedResponse::empty(304) << "nothing" << QStringList{unexpected};
    // Only 200..299 is a success: the edges on both sides, and a 3xx carrying a body.
    QTest::newRow("299 is a success") << ScriptedResponse::json(Json{{"id", 1}}, 299) << R"({"id":1})"
                                      << QStringList{};
    QTest::newRow("300 is a failure") << ScriptedResponse::json(Json{{"id", 1}}, 300) << "nothing"
                                      << QStringList{unexpected};
    QTest::newRow("302 message") << ScriptedResponse::json(Json{{"message", "Moved"}}, 302) << "nothing"
                                 << QStringList{"error|-|Error: Moved"};
    // A status just below 400 goes through the same error reading as 400 and 500.
    QTest::newRow("399 errors") << ScriptedResponse::json(twoErrors, 399) << "nothing" << QStringList{"error|T|M"};
}

void TestApiClient::replies()
{
    QFETCH(ScriptedResponse, response);
    QFETCH(QString, result);
    QFETCH(QStringList, toasts);

    m_backend->on("GET", "/api/Thing", response);
    // Created ahead of the request so that it is in place when the toast is raised.
    ToastRecorder recorder;
    auto api = client();
    const ApiReply reply = await(api.getRequest(QStringLiteral("/api/Thing"), {}));
    // dump() without arguments writes no spaces and ordered_json keeps the keys in order, so the
    // expected text can be compared character by character.
    QCOMPARE(reply ? QString::fromStdString(reply->dump()) : QStringLiteral("nothing"), result);
    QCOMPARE(recorder.lines(), toasts);
}

void TestApiClient::bearerTokenOnlyWhenStored_data()
{
    QTest::addColumn<QString>("token"); // "-" for nothing stored
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("none stored") << "-" << QByteArray();
    // A stored but empty token must not produce a bare "Bearer " header; it counts as no token.
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("token") << "abc.def.ghi" << QByteArray("Bearer abc.def.ghi");
}

void TestApiClient::bearerTokenOnlyWhenStored()
{
    QFETCH(QString, token);
    QFETCH(QByteArray, header);
    // The token is stored in protected form while the expected header holds the plain text, so
    // this also covers the client undoing the protection. The "-" row leaves the key out
    // altogether, which differs from storing an empty token.
    if (token != QLatin1String("-"))
        m_prefs->store()->setString(QStringLiteral("token"), DataProtector::protect(token));
    m_backend->on("GET", "/api/User", ScriptedResponse::json(Json::object()));
    auto api = client();
    await(api.getRequest(QStringLiteral("/api/User"), {}));
    QCOMPARE(m_backend->requests().size(), 1);
    QCOMPARE(m_backend->requests().first().header("authorization"), header);
}

void TestApiClient::bodyAndHeadersAsSent()
{
    m_backend->on("POST", "/api/Things", ScriptedResponse::json(Json{{"ok", true}}));
    m_backend->on("PUT", "/api/Things/3", ScriptedResponse::json(Json{{"ok", true}}));
    m_backend->on("DELETE", "/api/Things/3", ScriptedResponse::text("Deleted"));
    auto api = client();
    // Chosen to expose three ways of altering a body: sorting would put "a" before "b", number
    // formatting could turn 5.0 into 5, and cleaning up could drop the null.
    Json body = {{"b", 5.0}, {"a", nullptr}};
    QVERIFY(await(api.postRequest(QStringLiteral("/api/Things"), body, {})));
    QVERIFY(await(api.putRequest(QStringLiteral("/api/Things/3"), body, {})));
    QVERIFY(await(api.deleteRequest(QStringLiteral("/api/Things/3"), {})));
    QCOMPARE(m_backend->requestLines(),
             (QStringList{"POST /api/Things", "PUT /api/Things/3", "DELETE /api/Things/3"}));
    const auto &post = m_backend->requests().at(0);
    QCOMPARE(post.body, QByteArray(R"({"b":5.0,"a":null})"));
    // Only the start is compared, since a charset parameter may follow the media type.
    QVERIFY(post.header("content-type").startsWith("application/json"));
    // Index 2 is the DELETE, the third request sent.
    QVERIFY(m_backend->requests().at(2).body.isEmpty());
}

void TestApiClient::encodedSegmentsStayOneSegment()
{
    auto api = client();
    // The slashes and the space inside the segment are percent-encoded, giving "..%2Fx%2Fy%20z".
    // Unencoded, "../" would climb out of Roles and the rest would add path levels.
    const QString path = QStringLiteral("/api/Roles/") + ApiPath::segment(QStringLiteral("../x/y z"))
                         + QStringLiteral("/Permissions");
    // No answer is scripted and the reply is ignored; what matters is the path the backend
    // recorded.
    await(api.getRequest(path, {}));
    QCOMPARE(m_backend->requests().size(), 1);
    QCOMPARE(m_backend->requests().first().path, QStringLiteral("/api/Roles/..%2Fx%2Fy%20z/Permissions"));

    // A path starting "//" must not switch host.
    ToastRecorder recorder;
    // Under URL rules a reference that starts with "//" names a host. The call has to fail, and
    // the unchanged count below shows that the backend received nothing further.
    QVERIFY(!await(api.getRequest(QStringLiteral("//evil.example/api/x"), {})));
    QCOMPARE(m_backend->requests().size(), 1);
}

void TestApiClient::redirectIsNotFollowed()
{
    ScriptedResponse redirect = ScriptedResponse::empty(302);
    redirect.extraHeaders.append({"Location", m_backend->origin().toEncoded() + "/api/Elsewhere"});
    m_backend->on("GET", "/api/Here", redirect);
    // The target would answer with a proper body, so a client that followed the redirect would
    // return a reply and leave a second request line, failing both checks.
    m_backend->on("GET", "/api/Elsewhere", ScriptedResponse::json(Json{{"leaked", true}}));
    // With a token stored, the first request carries credentials that must not travel on to
    // wherever Location points.
    m_prefs->store()->setString(QStringLiteral("token"), DataProtector::protect(QStringLiteral("t")));
    ToastRecorder recorder;
    auto api = client();
    QVERIFY(!await(api.getRequest(QStringLiteral("/api/Here"), {})));
    QCOMPARE(m_backend->requestLines(), QStringList{"GET /api/Here"});
    QCOMPARE(recorder.lines(), QStringList{"error|-|An unexpected error occurred."});
}

void TestApiClient::refusedConnection()
{
    // Port 0 lets the system pick a free port. Closing the listener leaves a number nobody serves,
    // so the connection is refused at once instead of running into a time-out.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();

    ApiClientOptions options;
    // Built by hand because client() would point at the running backend.
    options.endpoint = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    ApiClient api(m_prefs->store(), options);
    ToastRecorder recorder;
    QVERIFY(!await(api.getRequest(QStringLiteral("/api/User"), {})));
    QCOMPARE(recorder.lines(),
             QStringList{"error|-|Connection Error: Unable to connect to the server. Please check your "
                         "internet connection and try again."});
}

void TestApiClient::closedConnection()
{
    ScriptedResponse closed;
    closed.fault = ScriptedResponse::Fault::closeConnection;
    m_backend->on("GET", "/api/User", closed);
    ToastRecorder recorder;
    auto api = client();
    QVERIFY(!await(api.getRequest(QStringLiteral("/api/User"), {})));
    QCOMPARE(recorder.toasts().size(), 1);
    // Only the prefix is fixed here, as opposed to the refused and timed-out cases, where the
    // whole text is compared.
    QVERIFY(recorder.toasts().first().message.startsWith(QLatin1String("Connection Error:")));
}

void TestApiClient::creatingRequestIsNeverResent_data()
{
    QTest::addColumn<bool>("warmConnection"); // a kept-alive connection is reused
    QTest::newRow("fresh connection") << false;
    QTest::newRow("reused connection") << true;
}

// A server that takes the request and drops the connection may have created the
// records: the request fails, and the network layer does not send it again.
void TestApiClient::creatingRequestIsNeverResent()
{
    QFETCH(bool, warmConnection);
    m_backend->on("GET", "/api/User", ScriptedResponse::json(Json::object()));
    m_backend->on("POST", "/api/Things/ok", ScriptedResponse::json(Json{{"id", 1}}));
    ScriptedResponse closed;
    closed.fault = ScriptedResponse::Fault::closeConnection;
    m_backend->on("POST", "/api/Things/create", closed);
    auto api = client();
    // The GET leaves an open connection for the POST to reuse. That is the risky case: HTTP stacks
    // may quietly resend when a reused connection drops, assuming it had merely gone stale.
    if (warmConnection)
        QVERIFY(await(api.getRequest(QStringLiteral("/api/User"), {})));

    ToastRecorder recorder;
    QVERIFY(!await(api.postRequestOnce(QStringLiteral("/api/Things/create"), Json{{"n", 1}}, {})));
    // Counted at the backend, since a resend inside the network layer would be invisible in the
    // reply. The full body below shows that the server really had the request.
    QCOMPARE(m_backend->requestsTo(QStringLiteral("/api/Things/create")).size(), 1);
    QCOMPARE(m_backend->requestsTo(QStringLiteral("/api/Things/create")).first().body, QByteArray(R"({"n":1})"));
    QCOMPARE(recorder.toasts().size(), 1);

    // An answered request reads as any other.
    const auto created = await(api.postRequestOnce(QStringLiteral("/api/Things/ok"), Json{{"n", 2}}, {}));
    QVERIFY(created);
    // value() falls back to 0 when the key is missing, so 1 can only come from the answer.
    QCOMPARE(created->value("id", 0), 1);
    QCOMPARE(m_backend->requestsTo(QStringLiteral("/api/Things/ok")).first().body, QByteArray(R"({"n":2})"));
}

void TestApiClient::timeouts_data()
{
    // The fault travels as an int, a type the test table already knows, and is cast back in
    // timeouts().
    QTest::addColumn<int>("fault");
    QTest::newRow("never answers") << int(ScriptedResponse::Fault::neverAnswer);
    QTest::newRow("stalls after headers") << int(ScriptedResponse::Fault::stallAfterHeaders);
}

void TestApiClient::timeouts()
{
    QFETCH(int, fault);
    ScriptedResponse response = ScriptedResponse::json(Json::object());
    response.fault = ScriptedResponse::Fault(fault);
    m_backend->on("GET", "/api/Slow", response);
    ToastRecorder recorder;
    // The receive limit of 300 ms expires well before the connect limit of 2000 ms. A server that
    // stops after the headers has to run into it just like one that sends nothing.
    auto api = client(std::chrono::milliseconds(2000), std::chrono::milliseconds(300));
    QVERIFY(!await(api.getRequest(QStringLiteral("/api/Slow"), {})));
    QCOMPARE(recorder.lines(), QStringList{"error|-|Connection Error: The connection timed out. Please check your "
                                           "internet connection and try again."});
}

void TestApiClient::receiveTimeoutForEveryVerb_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<bool>("warmConnection"); // a kept-alive connection is reused
    // Four verbs with two connection states give eight rows; addRow() fills in the name in printf
    // style.
    for (const char *verb : {"GET", "POST", "PUT", "DELETE"}) {
        QTest::addRow("%s, fresh connection", verb) << QByteArray(verb) << false;
        QTest::addRow("%s, reused connection", verb) << QByteArray(verb) << true;
    }
}

// A server that takes the request and never answers: every verb ends with the
// receive time-out, long before the connection time-out.
void TestApiClient::receiveTimeoutForEveryVerb()
{
    QFETCH(QByteArray, verb);
    QFETCH(bool, warmConnection);
    ScriptedResponse silent = ScriptedResponse::json(Json::object());
    silent.fault = ScriptedResponse::Fault::neverAnswer;
    m_backend->on(verb, "/api/Silent", silent);
    m_backend->on("GET", "/api/User", ScriptedResponse::json(Json::object()));
    const auto connectTimeout = std::chrono::milliseconds(20'000);
    auto api = client(connectTimeout, std::chrono::milliseconds(300));
    // Comes before the recorder and the timer, so neither the warm-up's duration nor its outcome
    // enters the checks below.
    if (warmConnection)
        QVERIFY(await(api.getRequest(QStringLiteral("/api/User"), {})));

    const QString path = QStringLiteral("/api/Silent");
    const Json body = Json{{"n", 1}};
    ToastRecorder recorder;
    QElapsedTimer elapsed;
    elapsed.start();
    ApiReply reply;
    if (verb == "GET")
        reply = await(api.getRequest(path, {}));
    else if (verb == "POST")
        reply = await(api.postRequest(path, body, {}));
    else if (verb == "PUT")
        reply = await(api.putRequest(path, body, {}));
    else
        reply = await(api.deleteRequest(path, {}));
    QVERIFY(!reply);
    // The bound is 10,000 ms. A request ended by the 300 ms receive limit stays far below it even
    // on a slow machine, while one that waited for the 20,000 ms connect limit would exceed it.
    QVERIFY2(elapsed.elapsed() < connectTimeout.count() / 2, qPrintable(QString::number(elapsed.elapsed())));
    // A timed-out request is not repeated, whatever the verb.
    QCOMPARE(m_backend->requestsTo(path).size(), 1);
    QCOMPARE(recorder.lines(), QStringList{"error|-|Connection Error: The connection timed out. Please check your "
                                           "internet connection and try again."});
}

// Callers rely on these limits without naming them, so both routes to the defaults are checked: a
// plain ApiClientOptions and defaultOptions().
void TestApiClient::defaultTimeouts()
{
    using std::chrono::milliseconds;
    const ApiClientOptions defaults;
    QCOMPARE(defaults.connectTimeout, milliseconds(50'000));
    QCOMPARE(defaults.receiveTimeout, milliseconds(30'000));
    QCOMPARE(ApiClient::defaultOptions().connectTimeout, milliseconds(50'000));
    QCOMPARE(ApiClient::defaultOptions().receiveTimeout, milliseconds(30'000));
}

QTEST_MAIN(TestApiClient)
#include "tst_api_client.moc"
