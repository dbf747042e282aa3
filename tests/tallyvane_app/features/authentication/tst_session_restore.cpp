/*
 * Checks how LoginService decides at start-up whether the user is signed in, working from stored
 * preferences alone. A case writes a token and its expiry to a fresh store, builds the service by
 * hand, runs initializeAuthState() and reads the outcome from the static
 * LoginService::authState(), the store and the captured log. Since that state is static it
 * outlives the service that set it, which is why one case signs in with a first service before
 * letting a second one fail. The last case puts in its own message handler to show that a
 * successful start logs nothing.
 */
#include "auth_test_kit.h"

#include "core/utils/data_protector.h"
#include "core/utils/preference_store.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/authentication/data/repositories/authentication_repository_impl.h"
#include "features/authentication/domain/use_cases/logout_use_case.h"
#include "features/authentication/domain/use_cases/re_login_use_case.h"
#include "features/authentication/presentation/services/login_service.h"
#include "support/test_fixtures.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace AuthTestKit;

namespace {
// The same instant as the text in startupDecision_data(). Each row's nowMs is counted from here,
// so the two must be changed together.
const QDateTime expiryInstant(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
}

// The start-up decision from the stored sign-in alone, with the clock under test control.
class TestSessionRestore : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each data row as well, so a key written by one row
    // can't leak into the next.
    void init();
    void cleanup();

    void startupDecision_data();
    void startupDecision();
    void failedCheckCountsAsSignedOut();
    void startIsQuietByDefault();

private:
    std::unique_ptr<TestPreferences> m_prefs;
};

void TestSessionRestore::init()
{
    m_prefs = std::make_unique<TestPreferences>();
}

void TestSessionRestore::cleanup()
{
    m_prefs.reset();
}

void TestSessionRestore::startupDecision_data()
{
    QTest::addColumn<QString>("expiry"); // "-": no key
    QTest::addColumn<QString>("token"); // "valid", "missing", "empty", "plain", "foreign"
    QTest::addColumn<qint64>("nowMs"); // the clock, relative to 2025-01-01T00:00:00Z
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("consoleLine");

    const QString stored = QStringLiteral("2025-01-01T00:00:00.000Z");
    QTest::newRow("expiry ahead") << stored << "valid" << qint64(-60'000) << true << "Is token expired? false";
    // The boundary is inclusive: at 0 ms past the expiry the token still counts as valid, at 1 ms
    // past it doesn't. The rows on both sides pin down that comparison.
    QTest::newRow("expiry equal to now") << stored << "valid" << qint64(0) << true << "Is token expired? false";
    QTest::newRow("one millisecond after") << stored << "valid" << qint64(1) << false << "Is token expired? true";
    QTest::newRow("one second after") << stored << "valid" << qint64(1000) << false << "Is token expired? true";
    // 02:00 at +02:00 is 00:00 UTC, so with the clock at offset 0 this is again the boundary case.
    // The expected log line shows the expiry turned into UTC with milliseconds, which proves that
    // the offset was read and not dropped.
    QTest::newRow("offset form, same instant")
        << "2025-01-01T02:00:00+02:00"
        << "valid" << qint64(0) << true << "Expiry Date: 2025-01-01T00:00:00.000Z";
    // The mark "-" leaves the key out, while the next row stores an empty text. Both have to end
    // in the same message, and neither may reach the date parser's error.
    QTest::newRow("no expiry key") << "-"
                                   << "valid" << qint64(-60'000) << false
                                   << "No expiry date found, triggering re-login";
    QTest::newRow("empty expiry") << ""
                                  << "valid" << qint64(-60'000) << false
                                  << "No expiry date found, triggering re-login";
    QTest::newRow("expiry not a date") << "soon"
                                       << "valid" << qint64(-60'000) << false << "Error parsing expiry date:";
    // From here on the expiry is a minute ahead, so the token alone decides. A result of true
    // means that the user has to sign in again, which is why it goes with signedIn false.
    QTest::newRow("no token") << stored << "missing" << qint64(-60'000) << false << "ReLogin result: true";
    QTest::newRow("empty token") << stored << "empty" << qint64(-60'000) << false << "ReLogin result: true";
    QTest::newRow("token stored in the clear")
        << stored << "plain" << qint64(-60'000) << false << "ReLogin result: true";
#ifndef Q_OS_WIN
    // Windows keeps the key with the user's account, not in a file a test can swap.
    QTest::newRow("token of another key")
        << stored << "foreign" << qint64(-60'000) << false << "ReLogin result: true";
#endif
}

void TestSessionRestore::startupDecision()
{
    QFETCH(QString, expiry);
    QFETCH(QString, token);
    QFETCH(qint64, nowMs);
    QFETCH(bool, signedIn);
    QFETCH(QString, consoleLine);

    const auto store = m_prefs->store();
    if (expiry != QLatin1String("-"))
        store->setString(QStringLiteral("token_expiry"), expiry);
    const QString plainToken = jwt(claims());
    if (token == QLatin1String("valid"))
        store->setString(QStringLiteral("token"), DataProtector::protect(plainToken));
    else if (token == QLatin1String("empty"))
        store->setString(QStringLiteral("token"), DataProtector::protect(QString()));
    else if (token == QLatin1String("plain"))
        store->setString(QStringLiteral("token"), plainToken);
    else if (token == QLatin1String("foreign")) {
        // The order matters: the token is protected under the first key, and only then does the
        // path move to other.key. Switching first would protect the token under the very key it is
        // later read with, and the row would end signed in.
        store->setString(QStringLiteral("token"), DataProtector::protect(plainToken));
        DataProtector::setKeyFilePath(m_prefs->dir() + QStringLiteral("/other.key"));
        DataProtector::protect(QStringLiteral("x")); // a different key now exists
    }
    // The name is stored in every row and expected back in every row, so a start that ends signed
    // out must leave it in place.
    store->setString(QStringLiteral("user_name"), QStringLiteral("ada"));
    // "Remember Me" plays no part in the decision.
    store->setBool(QStringLiteral("isAuthenticated"), false);

    // Far from UTC, so that a wall-clock time taken for an instant moves the decision.
    ScopedTimeZone zone("Australia/Sydney");
    // With nowMs 1 this is 00:00:00.001 UTC, one millisecond past the stored expiry. The clock
    // passed to the repository holds a copy, so it gives the same time however often it is asked.
    const QDateTime now = expiryInstant.addMSecs(nowMs);
    auto local = std::make_shared<AuthenticationLocalDataSource>(store);
    auto repository = std::make_shared<AuthenticationRepositoryImpl>(local, nullptr, [now] { return now; });
    LoginService service(nullptr, nullptr, std::make_shared<LogoutUseCase>(store), nullptr,
                         std::make_shared<ReLoginUseCase>(repository), local);

    LogCapture log;
    QCoro::waitFor(service.initializeAuthState());
    QCOMPARE(LoginService::authState(), signedIn ? AuthState::authenticated : AuthState::initial);
    // The flag was false beforehand, so the rows that expect true show that the check writes its
    // own result over it.
    QCOMPARE(store->getBool(QStringLiteral("isAuthenticated")), std::optional<bool>(signedIn));
    QVERIFY2(log.contains(consoleLine), qPrintable(log.lines().join(QLatin1Char('\n'))));
    QVERIFY(log.contains(signedIn ? QStringLiteral("Starting signed in with the stored sign-in")
                                  : QStringLiteral("Starting signed out: no valid stored sign-in")));
    QCOMPARE(service.currentUserName(), QStringLiteral("ada"));
    // A token has the form header.payload.signature, and section 1 is the payload. Looking for
    // that part alone also catches a log line that holds just a piece of the token.
    QVERIFY(!log.contains(plainToken.section(QLatin1Char('.'), 1, 1)));
}

void TestSessionRestore::failedCheckCountsAsSignedOut()
{
    // A repository that throws stands for any failure inside the check.
    class Throwing : public AuthenticationRepository
    {
    public:
        QCoro::Task<std::optional<AuthModel>> login(LoginRequestModel, ViewContext) override
        {
            co_return std::nullopt;
        }
        QCoro::Task<bool> reLogin() override
        {
            // The co_return below is never reached but makes this function a coroutine. The
            // exception is therefore kept in the task and rethrown where the task is awaited;
            // without it the throw would leave the call itself.
            throw std::runtime_error("store unreadable");
            co_return false;
        }
        QCoro::Task<std::optional<QString>> forgotPassword(QString, ViewContext) override
        {
            co_return std::nullopt;
        }
        QCoro::Task<std::optional<QString>> resetPassword(ResetPasswordRequestModel, ViewContext) override
        {
            co_return std::nullopt;
        }
        QCoro::Task<std::optional<QString>> changePassword(ChangePasswordRequestModel, ViewContext) override
        {
            co_return std::nullopt;
        }
    };
    const auto store = m_prefs->store();
    auto local = std::make_shared<AuthenticationLocalDataSource>(store);
    // Signed in first, so that the fall-back is seen.
    store->setString(QStringLiteral("token_expiry"), QStringLiteral("2999-01-01T00:00:00.000Z"));
    store->setString(QStringLiteral("token"), DataProtector::protect(jwt(claims())));
    // No clock is passed here, so the expiry lies in the year 2999 to stay ahead of the present.
    LoginService restored(
        nullptr, nullptr, nullptr, nullptr,
        std::make_shared<ReLoginUseCase>(std::make_shared<AuthenticationRepositoryImpl>(local, nullptr)), local);
    QCoro::waitFor(restored.initializeAuthState());
    // Without this check the final comparison with initial would prove little, as the state might
    // never have left that value.
    QCOMPARE(LoginService::authState(), AuthState::authenticated);

    LoginService service(nullptr, nullptr, std::make_shared<LogoutUseCase>(store), nullptr,
                         std::make_shared<ReLoginUseCase>(std::make_shared<Throwing>()), local);
    LogCapture log;
    QCoro::waitFor(service.initializeAuthState());
    QCOMPARE(LoginService::authState(), AuthState::initial);
    QVERIFY(log.contains(QStringLiteral("Error in reLoginUseCase: store unreadable")));
}

// A start with a valid stored sign-in writes nothing to the console unless asked to.
void TestSessionRestore::startIsQuietByDefault()
{
    const auto store = m_prefs->store();
    store->setString(QStringLiteral("token_expiry"), QStringLiteral("2999-01-01T00:00:00.000Z"));
    store->setString(QStringLiteral("token"), DataProtector::protect(jwt(claims())));
    auto local = std::make_shared<AuthenticationLocalDataSource>(store);
    LoginService service(
        nullptr, nullptr, nullptr, nullptr,
        std::make_shared<ReLoginUseCase>(std::make_shared<AuthenticationRepositoryImpl>(local, nullptr)), local);

    // A message handler is a plain function pointer, so the lambda can't capture anything and
    // needs a static list to write to. The list outlives the call and is therefore emptied before
    // use.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { lines.append(message); });
    // A failed QCOMPARE leaves the function early. The guard puts the previous handler back on
    // that path too, so later messages don't end up in this list.
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    QCoro::waitFor(service.initializeAuthState());
    QCOMPARE(LoginService::authState(), AuthState::authenticated);
    QCOMPARE(lines, QStringList());
}

// The test class is declared in a source file and not in a header, so its moc output has to be
// included below, after the class is complete.
QTEST_MAIN(TestSessionRestore)
#include "tst_session_restore.moc"
