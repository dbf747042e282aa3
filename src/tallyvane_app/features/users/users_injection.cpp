/*
 * Registers what the users feature needs with the service locator, from the remote data source
 * through the repository and its use cases up to the controller. It also registers a small set of
 * account functions that lets other features load users and rename one without knowing the
 * controller or the use cases. Those functions are built from the controller and the update use
 * case, so they depend on both being registered.
 */
#include "features/users/users_injection.h"

#include "core/accounts/user_accounts.h"
#include "core/records/record_injection.h"
#include "features/authentication/domain/use_cases/forgot_password_use_case.h"
#include "features/authentication/domain/use_cases/reset_password_use_case.h"
#include "features/users/data/data_sources/users_remote_data_source_impl.h"
#include "features/users/data/repositories/users_repository_impl.h"
#include "features/users/domain/use_cases/activate_user_use_case.h"
#include "features/users/domain/use_cases/create_user_use_case.h"
#include "features/users/domain/use_cases/deactivate_user_use_case.h"
#include "features/users/domain/use_cases/delete_user_use_case.h"
#include "features/users/domain/use_cases/enable_or_disable_permission_use_case.h"
#include "features/users/domain/use_cases/get_policies_use_case.h"
#include "features/users/domain/use_cases/get_role_claim_use_case.h"
#include "features/users/domain/use_cases/get_role_permissions_use_case.h"
#include "features/users/domain/use_cases/get_roles_use_case.h"
#include "features/users/domain/use_cases/get_users_use_case.h"
#include "features/users/domain/use_cases/update_users_use_case.h"
#include "features/users/presentation/controllers/users_controller.h"

namespace {
// A plain function: its arguments live in its frame, not in a lambda that may go.
QCoro::Task<> renameAccount(std::shared_ptr<UpdateUsersUseCase> update, QString userId, QString firstName,
                            QString lastName, ViewContext context)
{
    // Only the two names are filled in; the other two fields of the request are left
    // empty-initialised.
    auto task = update->call(std::move(userId), UpdateUserRequestModel{firstName, lastName, {}, {}},
                             std::move(context));
    // The update's result is not passed on: the caller learns only that the call has finished.
    co_await std::move(task);
}

// What the trades persons reach of the accounts: the users page's loader and the update.
void registerUserAccounts(ServiceLocator &sl)
{
    // Both dependencies are looked up inside the factory, through the locator it is handed, and
    // not while registering.
    sl.registerLazySingleton<UserAccounts>([](ServiceLocator &s) {
        auto users = s.get<UsersController>();
        auto update = s.get<UpdateUsersUseCase>();
        // The two closures hold shared pointers, so the controller and the use case live at least
        // as long as these functions do.
        return std::make_shared<UserAccounts>(UserAccounts{
            [users](TLoadOptions options, ViewContext context) { return users->loadMore(options, context); },
            [update](QString userId, QString firstName, QString lastName, ViewContext context) {
                return renameAccount(update, std::move(userId), std::move(firstName), std::move(lastName),
                                     std::move(context));
            }});
    });
}
} // namespace

void initUsersModuleInjection(ServiceLocator &sl)
{
    using namespace RecordInjection;
    // The interface is named first and its implementation second; later registrations ask for the
    // interface alone, so the implementation can be exchanged here.
    registerDataSource<UsersRemoteDataSource, UsersRemoteDataSourceImpl>(sl);
    registerRepository<UsersRepository, UsersRepositoryImpl, UsersRemoteDataSource>(sl);
    registerUseCase<EnableOrDisablePermissionUseCase, UsersRepository>(sl);
    registerUseCase<GetPoliciesUseCase, UsersRepository>(sl);
    registerUseCase<GetRoleClaimUseCase, UsersRepository>(sl);
    registerUseCase<GetRolesUseCase, UsersRepository>(sl);
    registerUseCase<GetUsersUseCase, UsersRepository>(sl);
    registerUseCase<CreateUserUseCase, UsersRepository>(sl);
    registerUseCase<UpdateUsersUseCase, UsersRepository>(sl);
    registerUseCase<GetRolePermissionsUseCase, UsersRepository>(sl);
    registerUseCase<ActivateUserUsecase, UsersRepository>(sl);
    registerUseCase<DeactivateUserUsecase, UsersRepository>(sl);
    registerUseCase<DeleteUserUseCase, UsersRepository>(sl);
    // The controller takes the eleven use cases registered above and two more,
    // ResetPasswordUseCase and ForgotPasswordUseCase. Those two belong to the authentication
    // feature and are not registered in this function, so they must be available in the locator by
    // the time the controller is created.
    registerLazy<UsersController, EnableOrDisablePermissionUseCase, GetUsersUseCase, GetRolesUseCase,
                 CreateUserUseCase, UpdateUsersUseCase, DeactivateUserUsecase, ActivateUserUsecase,
                 DeleteUserUseCase, ResetPasswordUseCase, ForgotPasswordUseCase, GetPoliciesUseCase,
                 GetRoleClaimUseCase, GetRolePermissionsUseCase>(sl);
    registerUserAccounts(sl);
}
