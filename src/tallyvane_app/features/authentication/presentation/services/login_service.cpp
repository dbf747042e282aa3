/*
 * Carries a user through sign-in, sign-out and the start-up check, and keeps one authentication
 * state for the whole program next to the router's two callbacks. A successful login() stores the
 * remember flag if asked, sets the state, caches the user name, shows a toast and navigates, in
 * that order; a failure ends in the failed state without navigating. logout() goes through its use
 * case, while endSession() removes the stored keys directly. Use cases report trouble by throwing,
 * and the coroutines here turn that into a state or leave things as they were.
 */
#include "features/authentication/presentation/services/login_service.h"

#include "core/enums/user_role.h"
#include "core/utils/logger.h"
#include "core/utils/preference_store.h"
#include "core/utils/toast_sink.h"
#include "features/authentication/data/data_sources/auth_preference_keys.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/authentication/domain/use_cases/login_use_case.h"
#include "features/authentication/domain/use_cases/logout_use_case.h"
#include "features/authentication/domain/use_cases/re_login_use_case.h"

#include <stdexcept>

namespace {
// The value sits in a function-local static, so it is built on first use and does not depend on
// the order in which other globals are set up. The two functions below hold their callbacks the
// same way.
AuthState &authStateRef()
{
    static AuthState state = AuthState::initial;
    return state;
}

LoginService::Navigator &navigatorRef()
{
    static LoginService::Navigator navigator;
    return navigator;
}

std::function<QString()> &landingRef()
{
    static std::function<QString()> landing;
    return landing;
}

// Clears the running flag however the sign-in ends, also when its task is dropped.
struct RunningGuard
{
    // This refers to the service's own member, so the destructor's write reaches m_loginRunning
    // and the service must outlive the guard.
    bool &flag;
    explicit RunningGuard(bool &f) : flag(f) { flag = true; }
    ~RunningGuard() { flag = false; }
};
} // namespace

LoginService::LoginService(std::shared_ptr<LoginUseCase> loginUseCase, std::shared_ptr<SaveAuthDataUseCase>,
                           std::shared_ptr<LogoutUseCase> logoutUseCase,
                           std::shared_ptr<GetLoggedInUserDetailsUsecase>,
                           std::shared_ptr<ReLoginUseCase> reLoginUseCase,
                           std::shared_ptr<AuthenticationLocalDataSource> localDataSource)
    : m_loginUseCase(std::move(loginUseCase)),
      m_logoutUseCase(std::move(logoutUseCase)),
      m_reLoginUseCase(std::move(reLoginUseCase)),
      m_localDataSource(std::move(localDataSource))
{
}

AuthState LoginService::authState()
{
    return authStateRef();
}

void LoginService::setAuthState(AuthState state)
{
    authStateRef() = state;
}

void LoginService::setNavigator(Navigator navigator)
{
    navigatorRef() = std::move(navigator);
}

void LoginService::setLanding(std::function<QString()> landing)
{
    landingRef() = std::move(landing);
}

void LoginService::navigate(const ViewContext &context, const QString &location)
{
    // An empty std::function tests false, and calling one would throw, so navigation does nothing
    // until a navigator is installed.
    if (const auto &navigator = navigatorRef())
        navigator(context, location);
}

QCoro::Task<AuthState> LoginService::login(LoginRequestModel request, ViewContext context)
{
    // The flag is tested and set with no co_await between the two, so a second call on the same
    // thread finds it set as soon as the first one suspends.
    if (m_loginRunning)
        co_return authState();
    RunningGuard running(m_loginRunning);

    try {
        const auto store = PreferenceStore::instance();
        // Copied out first because request is moved into the use case on the next line and should
        // not be read after that.
        const bool rememberMe = request.rememberMe;
        const auto model = co_await m_loginUseCase->execute(std::move(request), context);
        // A missing model is thrown so that it takes the same path as a failing use case: the
        // state becomes failed, the error is logged and the caller gets failed back.
        if (!model)
            throw std::runtime_error("Login failed");
        if (rememberMe)
            store->setBool(AuthPreferenceKeys::isAuthenticated, true);
        // This has to come before navigate(): the sign-in page's redirect acts on a signed-in
        // user, so with the old state still set an ordinary user would not be moved on.
        setAuthState(AuthState::authenticated);
        // The name shown in the layout follows whoever signed in last.
        m_cachedUserName = m_localDataSource->userName();
        ToastSink::success(context, QStringLiteral("Login Successful"));

        const UserRole role = m_localDataSource->role();
        logger.i(QStringLiteral("User Role: ") + UserRoleX::name(role));
        // Other roles go by way of the sign-in page, whose redirect moves a signed-in
        // user on to the processing times.
        if (role == UserRole::superUser || role == UserRole::admin)
            navigate(context, landingRef() ? landingRef()() : QStringLiteral("/processing-time"));
        else
            navigate(context, QStringLiteral("/login"));
        co_return AuthState::authenticated;
    } catch (const std::exception &error) {
        setAuthState(AuthState::failed);
        logger.e(QStringLiteral("Login failed:"), error);
    } catch (...) {
        // Something thrown that is not a std::exception ends here, so it too becomes a failed
        // state instead of leaving the task as an exception.
        setAuthState(AuthState::failed);
        logger.e(QStringLiteral("Login failed:"), QStringLiteral("unknown error"));
    }
    co_return AuthState::failed;
}

QCoro::Task<> LoginService::logout(ViewContext context)
{
    try {
        // The lines below run only if this returns normally. A throw skips them all, so the state,
        // the cached name and the current page stay as they are.
        co_await m_logoutUseCase->execute();
        setAuthState(AuthState::initial);
        m_cachedUserName.reset();
        ToastSink::success(context, QStringLiteral("Logout Successful"));
        navigate(context, QStringLiteral("/login"));
    } catch (...) {
        // A failed sign-out changes nothing; the use case has written its line.
    }
}

void LoginService::endSession(const ViewContext &context, const std::optional<QString> &message)
{
    // This also absorbs repeats. If two refused requests both call in, the first sets the state to
    // initial and the second returns here, so there is one toast and one navigation.
    if (!isAuthenticated())
        return;
    namespace Keys = AuthPreferenceKeys;
    const auto store = PreferenceStore::instance();
    // Removal is by name, so a new key that belongs to the stored sign-in must be added to this
    // list or it will survive the end of the session.
    for (const QString &key : {Keys::token, Keys::refreshToken, Keys::refreshTokenExpiry, Keys::tokenExpiry,
                               Keys::userRole, Keys::userName, Keys::userId, Keys::companyId, Keys::userData,
                               Keys::userPermissions, Keys::isAuthenticated})
        store->remove(key);
    // The state is reset before navigate() because the sign-in page's redirect would otherwise
    // still see a signed-in user and send them away from it.
    setAuthState(AuthState::initial);
    m_cachedUserName.reset();
    logger.i(QStringLiteral("The sign-in ended: sign in again"));
    if (message)
        ToastSink::warning(context, *message);
    navigate(context, QStringLiteral("/login"));
}

QCoro::Task<> LoginService::initializeAuthState()
{
    try {
        const auto store = PreferenceStore::instance();
        // The result is the opposite of the stored flag: true here means the flag becomes false
        // and the state initial. A flag that was never stored reads as nothing, which differs from
        // both true and false, so it is written the first time.
        const bool mustSignIn = co_await m_reLoginUseCase->execute();
        // Every write waits for the disk, and this one runs before the first window: an
        // unchanged flag is left as it is.
        if (store->getBool(AuthPreferenceKeys::isAuthenticated) != std::optional<bool>(!mustSignIn))
            store->setBool(AuthPreferenceKeys::isAuthenticated, !mustSignIn);
        setAuthState(mustSignIn ? AuthState::initial : AuthState::authenticated);
        // "ReLogin result" above means "must sign in again"; say plainly how the run starts.
        logger.i(mustSignIn ? QStringLiteral("Starting signed out: no valid stored sign-in")
                            : QStringLiteral("Starting signed in with the stored sign-in"));
        m_cachedUserName = m_localDataSource->userName();
    } catch (...) {
        // A failing check starts the program signed out and does not pass the exception on to the
        // start-up code.
        setAuthState(AuthState::initial);
    }
}

std::optional<QString> LoginService::currentUserName() const
{
    // The cached name wins. Without one the data source is asked again on each call, since this
    // const method does not fill the cache.
    if (m_cachedUserName)
        return m_cachedUserName;
    return m_localDataSource->userName();
}
