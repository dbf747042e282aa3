/*
 * Fetches and updates the signed-in user's record through ApiClient. Both calls log an error and
 * rethrow it, but they treat an absent reply differently: getUser throws, updateUser answers
 * nullopt.
 */
#include "features/authentication/data/data_sources/user_remote_data_source_impl.h"

#include "core/clients/api_client.h"
#include "core/utils/logger.h"

#include <stdexcept>

UserRemoteDataSourceImpl::UserRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient)
    : m_apiClient(std::move(apiClient))
{
}

QCoro::Task<UserModel> UserRemoteDataSourceImpl::getUser(ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->getRequest(QStringLiteral("/api/User"), context);
        // The null test must come first, as is_object() needs a reply to look at.
        if (!reply || !reply->is_object())
            throw JsonError("expected a user object");
        co_return UserModel::fromJson(*reply);
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error fetching user:"), error);
        // A bare throw passes on the original exception with its type intact.
        throw;
    }
}

QCoro::Task<std::optional<UserModel>> UserRemoteDataSourceImpl::updateUser(UpdateUserRequestModel request,
                                                                           ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->postRequest(QStringLiteral("/api/User/update"),
                                                                 request.toJson(), context);
        // Leaves before the shape check, so a failed request is not logged here as an error.
        if (!reply)
            co_return std::nullopt;
        if (!reply->is_object())
            throw JsonError("expected a user object");
        co_return UserModel::fromJson(*reply);
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error updating user:"), error);
        throw;
    }
}
