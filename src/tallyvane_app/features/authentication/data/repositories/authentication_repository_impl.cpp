/*
 * Joins the remote and local sign-in sources. A login goes to the server first and is then stored,
 * and counts as successful only when both steps are. At start, reLogin judges from the stored
 * expiry and token alone, without a server call, whether the user must sign in again. The password
 * calls pass straight through to the remote source.
 */
#include "features/authentication/data/repositories/authentication_repository_impl.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/logger.h"
#include "features/authentication/data/data_sources/auth_remote_data_source.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"

#include <stdexcept>

// An empty clock is replaced by the system's UTC time, so reLogin can call m_clock without testing
// it; a supplied clock lets the caller fix the current time.
AuthenticationRepositoryImpl::AuthenticationRepositoryImpl(std::shared_ptr<AuthenticationLocalDataSource> local,
                                                           std::shared_ptr<AuthRemoteDataSource> remote,
                                                           Clock clock)
    : m_local(std::move(local)),
      m_remote(std::move(remote)),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

// Despite the optional result, a login that returns carries a model; failures arrive as an
// exception.
QCoro::Task<std::optional<AuthModel>> AuthenticationRepositoryImpl::login(LoginRequestModel request,
                                                                          ViewContext context)
{
    try {
        AuthModel model = co_await m_remote->login(std::move(request), context);
        // The model is copied here because it is still needed for the result. An exception while
        // storing fails the login even though the server accepted it.
        co_await m_local->saveAuthData(model);
        co_return model;
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Login error:"), error);
    }
    // Reached only after a caught error. Callers get this one general message for every such
    // cause, and the detail stays in the log.
    throw std::runtime_error("An error occurred during login.");
}

// True means a new sign-in is needed. Each doubtful case, such as a missing or unreadable expiry,
// answers true.
QCoro::Task<bool> AuthenticationRepositoryImpl::reLogin()
{
    const QString expiryText = m_local->tokenExpiry().value_or(QString());
    // Covers both a key that was never stored and the empty text saved for a token without an
    // expiry claim.
    if (expiryText.isEmpty()) {
        logger.i(QStringLiteral("No expiry date found, triggering re-login"));
        co_return true;
    }
    QDateTime expiry;
    try {
        expiry = DateTimeHelper::utcStringToDateTime(expiryText).toUTC();
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error parsing expiry date:"), error);
        co_return true;
    }
    // Both times are brought to UTC before the comparison and the log lines, so the two logged
    // values can be compared directly.
    const QDateTime now = m_clock().toUTC();
    // Strictly later: with an expiry of 12:00:00, a clock at exactly 12:00:00 still counts as
    // valid, and one millisecond more does not.
    const bool expired = now > expiry;
    logger.i(QStringLiteral("Expiry Date: ") + DateTimeHelper::toUtcIsoString(expiry));
    logger.i(QStringLiteral("Current Date: ") + DateTimeHelper::toUtcIsoString(now));
    logger.i(QStringLiteral("Is token expired? ") + (expired ? QStringLiteral("true") : QStringLiteral("false")));
    if (expired)
        co_return true;

    // Without a token the client cannot act as signed in, whatever the expiry says.
    if (!m_local->token()) {
        logger.i(QStringLiteral("No readable token found, triggering re-login"));
        co_return true;
    }
    co_return false;
}

QCoro::Task<std::optional<QString>> AuthenticationRepositoryImpl::forgotPassword(QString userName,
                                                                                 ViewContext context)
{
    // Hands back the remote source's task without awaiting it, so its result reaches the caller
    // unchanged; the next two methods do the same.
    return m_remote->forgotPassword(std::move(userName), std::move(context));
}

QCoro::Task<std::optional<QString>> AuthenticationRepositoryImpl::resetPassword(ResetPasswordRequestModel request,
                                                                                ViewContext context)
{
    return m_remote->resetPassword(std::move(request), std::move(context));
}

QCoro::Task<std::optional<QString>>
AuthenticationRepositoryImpl::changePassword(ChangePasswordRequestModel request, ViewContext context)
{
    return m_remote->changePassword(std::move(request), std::move(context));
}
