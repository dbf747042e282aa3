#pragma once

#include "core/enums/auth_state.h"
#include "features/authentication/data/models/login_request_model.h"
#include "qo_widgets/base/view_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class AuthenticationLocalDataSource;
class GetLoggedInUserDetailsUsecase;
class LoginUseCase;
class LogoutUseCase;
class ReLoginUseCase;
class SaveAuthDataUseCase;

// The sign-in session the views use: sign in, sign out, and the start-up check of the
// stored sign-in. The state is one value for the whole program.
class LoginService
{
public:
    LoginService(std::shared_ptr<LoginUseCase> loginUseCase,
                 std::shared_ptr<SaveAuthDataUseCase> saveAuthDataUseCase,
                 std::shared_ptr<LogoutUseCase> logoutUseCase,
                 std::shared_ptr<GetLoggedInUserDetailsUsecase> getLoggedInUserDetailsUsecase,
                 std::shared_ptr<ReLoginUseCase> reLoginUseCase,
                 std::shared_ptr<AuthenticationLocalDataSource> localDataSource);

    // The new state. A sign-in started while another is running is ignored and answers
    // the state as it stands.
    QCoro::Task<AuthState> login(LoginRequestModel request, ViewContext context);
    QCoro::Task<> logout(ViewContext context);
    // Ends a sign-in the service no longer accepts, or one the user's own password change
    // ended: the stored sign-in goes (the preferences stay), and the sign-in page shows, with
    // `message` as a toast when given. Does nothing when no one is signed in.
    void endSession(const ViewContext &context, const std::optional<QString> &message = std::nullopt);
    // Decides from the stored sign-in alone, without any server call.
    QCoro::Task<> initializeAuthState();

    std::optional<QString> currentUserName() const;
    bool isLoginRunning() const { return m_loginRunning; }

    static AuthState authState();
    static bool isAuthenticated() { return authState() == AuthState::authenticated; }

    // Where the service sends the user after signing in or out; the router installs it.
    using Navigator = std::function<void(const ViewContext &context, const QString &location)>;
    static void setNavigator(Navigator navigator);
    // The page a signed-in user starts on; the router installs it ("/processing-time" until then).
    static void setLanding(std::function<QString()> landing);

private:
    static void setAuthState(AuthState state);
    static void navigate(const ViewContext &context, const QString &location);

    std::shared_ptr<LoginUseCase> m_loginUseCase;
    std::shared_ptr<LogoutUseCase> m_logoutUseCase;
    std::shared_ptr<ReLoginUseCase> m_reLoginUseCase;
    std::shared_ptr<AuthenticationLocalDataSource> m_localDataSource;
    std::optional<QString> m_cachedUserName;
    bool m_loginRunning = false;
};
