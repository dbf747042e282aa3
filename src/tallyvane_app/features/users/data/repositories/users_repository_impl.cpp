/*
 * Sits between the use cases and the remote data source and turns wire models into domain
 * entities. Calls whose result needs mapping are coroutines that await the source and convert;
 * calls whose result type is the same on both sides return the source's task unchanged. Nothing is
 * caught here, so an exception from the source or from a mapping reaches the awaiting caller.
 */
#include "features/users/data/repositories/users_repository_impl.h"

#include "features/users/data/data_sources/users_remote_data_source.h"

namespace {
// Carries none through unchanged, so a failed call stays distinguishable from an account with
// empty fields.
std::optional<UsersEntity> toEntity(const std::optional<UsersModel> &model)
{
    if (!model)
        return std::nullopt;
    return UsersEntity::fromModel(*model);
}

// Entity is named by the caller and Model is deduced from the list. It works for any pair where
// Entity has a static fromModel that accepts the Model.
template<class Entity, class Model>
QList<Entity> toEntities(const QList<Model> &models)
{
    QList<Entity> entities;
    // The final size is known, so the list allocates once instead of growing.
    entities.reserve(models.size());
    for (const Model &model : models)
        entities.append(Entity::fromModel(model));
    return entities;
}
} // namespace

UsersRepositoryImpl::UsersRepositoryImpl(std::shared_ptr<UsersRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<std::optional<PaginatedResult<UsersEntity>>> UsersRepositoryImpl::getUsers(SearchRequest request,
                                                                                       ViewContext context)
{
    // Both arguments are moved away here and must not be read afterwards.
    auto task = m_remote->getUsers(std::move(request), std::move(context));
    const auto page = co_await std::move(task);
    if (!page)
        co_return std::nullopt;
    // Converts the users through map, which builds the entity page from the model page. The none
    // case has to be handled first, because page is dereferenced here.
    co_return page->map<UsersEntity>([](const UsersModel &model) { return UsersEntity::fromModel(model); });
}

QCoro::Task<std::optional<UsersEntity>> UsersRepositoryImpl::createUser(CreateUserRequestModel request,
                                                                        ViewContext context)
{
    auto task = m_remote->createUser(std::move(request), std::move(context));
    // Maps the stored account that the service sent back, not the request.
    co_return toEntity(co_await std::move(task));
}

QCoro::Task<std::optional<UsersEntity>> UsersRepositoryImpl::updateUser(QString id, UpdateUserRequestModel request,
                                                                        ViewContext context)
{
    auto task = m_remote->updateUser(std::move(id), std::move(request), std::move(context));
    co_return toEntity(co_await std::move(task));
}

QCoro::Task<std::optional<QString>> UsersRepositoryImpl::deleteUser(QString id, ViewContext context)
{
    // No co_await and no mapping: the text needs no conversion, so the caller awaits the source's
    // own task. Adding a co_return here would turn the function into a coroutine, and the plain
    // return would no longer compile.
    return m_remote->deleteUser(std::move(id), std::move(context));
}

QCoro::Task<std::optional<UsersEntity>> UsersRepositoryImpl::activateUser(QString id, ViewContext context)
{
    auto task = m_remote->activateUser(std::move(id), std::move(context));
    // Activation yields an account and needs mapping, unlike deactivateUser, which passes text
    // along.
    co_return toEntity(co_await std::move(task));
}

QCoro::Task<std::optional<QString>> UsersRepositoryImpl::deactivateUser(QString id, ViewContext context)
{
    return m_remote->deactivateUser(std::move(id), std::move(context));
}

QCoro::Task<QList<RoleEntity>> UsersRepositoryImpl::getRoles(ViewContext context)
{
    auto task = m_remote->getRoles(std::move(context));
    // An empty list from the source, whether from a failure or from no roles, stays an empty list.
    co_return toEntities<RoleEntity>(co_await std::move(task));
}

QCoro::Task<QStringList> UsersRepositoryImpl::getPolicies(ViewContext context)
{
    // Policies are plain strings in both layers, so the task is passed on as it is.
    return m_remote->getPolicies(std::move(context));
}

QCoro::Task<QList<RoleClaimEntity>> UsersRepositoryImpl::getRolePermissions(QString roleName, ViewContext context)
{
    auto task = m_remote->getRolePermissions(std::move(roleName), std::move(context));
    co_return toEntities<RoleClaimEntity>(co_await std::move(task));
}

QCoro::Task<QList<RoleClaimEntity>> UsersRepositoryImpl::getRoleClaims(QString roleName, QString policy,
                                                                       ViewContext context)
{
    auto task = m_remote->getRoleClaims(std::move(roleName), std::move(policy), std::move(context));
    co_return toEntities<RoleClaimEntity>(co_await std::move(task));
}

QCoro::Task<std::optional<RolePermissionRequestModel>>
UsersRepositoryImpl::enableOrDisablePermission(QString roleName, RolePermissionRequestModel request,
                                               ViewContext context)
{
    // The request model doubles as the result type in both layers, so there is no entity to map
    // to.
    return m_remote->enableOrDisablePermission(std::move(roleName), std::move(request), std::move(context));
}
