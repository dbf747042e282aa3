/*
 * Sends the sign-in and password requests through the shared ApiClient and turns each reply into a
 * typed result. Sign-in reports failure by throwing, because its caller needs a complete model.
 * The three password calls only build a path, a body and a log line, then hand them to
 * postForText, which turns an absent reply or a caught error into an empty result.
 */
#include "features/authentication/data/data_sources/auth_remote_data_source_impl.h"

#include "core/clients/api_client.h"
#include "core/utils/logger.h"

#include <stdexcept>

AuthRemoteDataSourceImpl::AuthRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient)
    : m_apiClient(std::move(apiClient))
{
}

// The parameters are taken by value so that they live in the coroutine frame until the awaited
// reply arrives.
QCoro::Task<AuthModel> AuthRemoteDataSourceImpl::login(LoginRequestModel request, ViewContext context)
{
    const ApiReply reply = co_await m_apiClient->postRequest(QStringLiteral("/api/Authentication/login"),
                                                             request.toJson(), context);
    // Nothing means the client has already shown its toast (a wrong password, say).
    if (!reply)
        throw std::runtime_error("the service refused the sign-in or could not be reached");
    // A valid JSON reply can still be a text or a list, so the shape is checked before the fields
    // are read.
    if (!reply->is_object())
        throw std::runtime_error("The sign-in reply is not an object");
    co_return AuthModel::fromJson(*reply);
}

QCoro::Task<std::optional<QString>> AuthRemoteDataSourceImpl::forgotPassword(QString userName, ViewContext context)
{
    Json body = Json::object();
    body["userName"] = JsonX::str(userName);
    // Not a coroutine itself: it returns the task of postForText, whose by-value parameters own
    // the moved body and context across the wait.
    return postForText(QStringLiteral("/api/Authentication/forgotPassword"), std::move(body), std::move(context),
                       QStringLiteral("Exception in resetPasswordRequest:"));
}

QCoro::Task<std::optional<QString>> AuthRemoteDataSourceImpl::resetPassword(ResetPasswordRequestModel request,
                                                                            ViewContext context)
{
    return postForText(QStringLiteral("/api/Authentication/resetPassword"), request.toJson(), std::move(context),
                       QStringLiteral("Exception in resetPassword:"));
}

QCoro::Task<std::optional<QString>> AuthRemoteDataSourceImpl::changePassword(ChangePasswordRequestModel request,
                                                                             ViewContext context)
{
    return postForText(QStringLiteral("/api/User/changePassword"), request.toJson(), std::move(context),
                       QStringLiteral("Exception in changePassword:"));
}

// An absent reply and a caught error both end as nullopt, so callers cannot tell them apart; only
// the error is logged here.
QCoro::Task<std::optional<QString>> AuthRemoteDataSourceImpl::postForText(QString path, Json body,
                                                                          ViewContext context, QString failureLine)
{
    try {
        const ApiReply reply = co_await m_apiClient->postRequest(path, std::move(body), context);
        if (!reply)
            co_return std::nullopt;
        // Thrown to reach the catch below, so a reply of the wrong kind is logged and answered
        // like a failed request.
        if (!reply->is_string())
            throw JsonError("expected a text reply");
        co_return JsonX::toQString(*reply);
    } catch (const std::exception &error) {
        // The reply may be the reset token: the line names the error, never the reply.
        logger.e(failureLine, error);
        co_return std::nullopt;
    }
}
