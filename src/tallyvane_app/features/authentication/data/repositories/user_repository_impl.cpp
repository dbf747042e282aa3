/*
 * Fetches and updates the user through the remote data source and turns the models it gets back
 * into UserEntity values. Exceptions are logged here and passed on, so callers still have to
 * handle them.
 */
#include "features/authentication/data/repositories/user_repository_impl.h"

#include "core/utils/logger.h"
#include "features/authentication/data/data_sources/user_remote_data_source.h"

UserRepositoryImpl::UserRepositoryImpl(std::shared_ptr<UserRemoteDataSource> remote) : m_remote(std::move(remote))
{
}

QCoro::Task<UserEntity> UserRepositoryImpl::getUser(ViewContext context)
{
    try {
        const UserModel model = co_await m_remote->getUser(std::move(context));
        co_return UserEntity::fromModel(model);
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Repository error fetching user:"), error);
        // A bare throw passes on the same exception object, so its real type reaches the caller.
        throw;
    }
}

QCoro::Task<std::optional<UserEntity>> UserRepositoryImpl::updateUser(UpdateUserRequestModel request,
                                                                      ViewContext context)
{
    try {
        const auto model = co_await m_remote->updateUser(std::move(request), std::move(context));
        // An empty result is no exception: it goes up as nothing, with no log line from here.
        if (!model)
            co_return std::nullopt;
        co_return UserEntity::fromModel(*model);
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Repository error updating user:"), error);
        throw;
    }
}
