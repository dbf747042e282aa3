/*
 * Registers the sign-in and user services with the locator, each as a lazy singleton, so the call
 * itself builds nothing and the order of the registrations does not matter. The first lookup of a
 * service pulls in what it needs: use cases get a repository, a data source or the preference
 * store, repositories get data sources, and the remote data sources get the API client. ApiClient
 * and PreferenceStore are not registered here and must be by the time a lookup reaches them. A
 * second call on the same locator throws at the first key.
 */
#include "features/authentication/authentication_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "features/authentication/data/data_sources/auth_remote_data_source_impl.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/authentication/data/data_sources/user_remote_data_source_impl.h"
#include "features/authentication/data/repositories/authentication_repository_impl.h"
#include "features/authentication/data/repositories/user_repository_impl.h"
#include "features/authentication/domain/use_cases/change_password_use_case.h"
#include "features/authentication/domain/use_cases/forgot_password_use_case.h"
#include "features/authentication/domain/use_cases/get_auth_data_use_case.h"
#include "features/authentication/domain/use_cases/get_logged_in_user_details_use_case.h"
#include "features/authentication/domain/use_cases/get_user_use_case.h"
#include "features/authentication/domain/use_cases/login_use_case.h"
#include "features/authentication/domain/use_cases/logout_use_case.h"
#include "features/authentication/domain/use_cases/re_login_use_case.h"
#include "features/authentication/domain/use_cases/reset_password_use_case.h"
#include "features/authentication/domain/use_cases/save_auth_data_use_case.h"
#include "features/authentication/domain/use_cases/update_user_use_case.h"
#include "features/authentication/presentation/controllers/user_controller.h"
#include "features/authentication/presentation/services/login_service.h"

void authenticationModule(ServiceLocator &sl)
{
    // Keyed by the interface, so lookups name AuthRemoteDataSource and only this factory names the
    // implementation.
    sl.registerLazySingleton<AuthRemoteDataSource>(
        [](ServiceLocator &s) { return std::make_shared<AuthRemoteDataSourceImpl>(s.get<ApiClient>()); });
    sl.registerLazySingleton<AuthenticationRepository>([](ServiceLocator &s) {
        // Named locals fix the order of the lookups; C++ leaves the order in which a call's
        // arguments are evaluated open.
        auto local = s.get<AuthenticationLocalDataSource>();
        auto remote = s.get<AuthRemoteDataSource>();
        return std::make_shared<AuthenticationRepositoryImpl>(std::move(local), std::move(remote));
    });
    // The repository, LoginService and GetLoggedInUserDetailsUsecase all look this up and so share
    // one instance.
    sl.registerLazySingleton<AuthenticationLocalDataSource>([](ServiceLocator &s) {
        return std::make_shared<AuthenticationLocalDataSource>(s.get<PreferenceStore>());
    });
    // Arguments are looked up one after the other, in constructor order.
    sl.registerLazySingleton<LoginService>([](ServiceLocator &s) {
        auto login = s.get<LoginUseCase>();
        auto saveAuthData = s.get<SaveAuthDataUseCase>();
        auto logout = s.get<LogoutUseCase>();
        auto loggedInUser = s.get<GetLoggedInUserDetailsUsecase>();
        auto reLogin = s.get<ReLoginUseCase>();
        auto local = s.get<AuthenticationLocalDataSource>();
        auto service = std::make_shared<LoginService>(std::move(login), std::move(saveAuthData), std::move(logout),
                                                      std::move(loggedInUser), std::move(reLogin),
                                                      std::move(local));
        // A sign-in the service refuses ends here, wherever the request came from.
        std::weak_ptr<LoginService> weak = service;
        // Set only when LoginService is first made; until then this module has bound no handler.
        // The client must be registered as a single shared instance, or the handler would sit on
        // another client than the one the data sources use. The capture is weak so that the
        // handler does not keep the service alive.
        s.get<ApiClient>()->setSignInRefusedHandler([weak](const ViewContext &context) {
            // The lock holds the service for the length of the call; once the service is gone the
            // handler does nothing.
            if (const auto alive = weak.lock())
                alive->endSession(context);
        });
        // The locator stores the service only after this return, so nothing built above may look
        // up LoginService in its constructor: that would start this factory again.
        return service;
    });
    sl.registerLazySingleton<LoginUseCase>(
        [](ServiceLocator &s) { return std::make_shared<LoginUseCase>(s.get<AuthenticationRepository>()); });
    // Works on the preference store directly, so making it brings in neither the repository nor
    // the API client.
    sl.registerLazySingleton<LogoutUseCase>(
        [](ServiceLocator &s) { return std::make_shared<LogoutUseCase>(s.get<PreferenceStore>()); });
    sl.registerLazySingleton<GetAuthDataUseCase>(
        [](ServiceLocator &s) { return std::make_shared<GetAuthDataUseCase>(s.get<AuthenticationRepository>()); });
    sl.registerLazySingleton<SaveAuthDataUseCase>([](ServiceLocator &s) {
        return std::make_shared<SaveAuthDataUseCase>(s.get<AuthenticationRepository>());
    });
    sl.registerLazySingleton<ReLoginUseCase>(
        [](ServiceLocator &s) { return std::make_shared<ReLoginUseCase>(s.get<AuthenticationRepository>()); });
    sl.registerLazySingleton<ForgotPasswordUseCase>([](ServiceLocator &s) {
        return std::make_shared<ForgotPasswordUseCase>(s.get<AuthenticationRepository>());
    });
    // Reads through the local data source rather than the repository, so this lookup does not
    // build the remote side.
    sl.registerLazySingleton<GetLoggedInUserDetailsUsecase>([](ServiceLocator &s) {
        return std::make_shared<GetLoggedInUserDetailsUsecase>(s.get<AuthenticationLocalDataSource>());
    });
    sl.registerLazySingleton<ResetPasswordUseCase>([](ServiceLocator &s) {
        return std::make_shared<ResetPasswordUseCase>(s.get<AuthenticationRepository>());
    });

    // The user chain has its own data source and repository, but takes its client from the same
    // ApiClient key as the sign-in chain.
    sl.registerLazySingleton<UserRemoteDataSource>(
        [](ServiceLocator &s) { return std::make_shared<UserRemoteDataSourceImpl>(s.get<ApiClient>()); });
    sl.registerLazySingleton<UserRepository>(
        [](ServiceLocator &s) { return std::make_shared<UserRepositoryImpl>(s.get<UserRemoteDataSource>()); });
    sl.registerLazySingleton<UpdateUserUseCase>(
        [](ServiceLocator &s) { return std::make_shared<UpdateUserUseCase>(s.get<UserRepository>()); });
    // The password change goes through the sign-in repository, not the user one.
    sl.registerLazySingleton<ChangePasswordUseCase>([](ServiceLocator &s) {
        return std::make_shared<ChangePasswordUseCase>(s.get<AuthenticationRepository>());
    });
    sl.registerLazySingleton<GetUserUseCase>(
        [](ServiceLocator &s) { return std::make_shared<GetUserUseCase>(s.get<UserRepository>()); });
    // Joins both chains: the first two use cases rest on UserRepository, the third on
    // AuthenticationRepository, so the first lookup of the controller may build the sign-in data
    // sources too. As a lazy singleton the controller is shared by whoever looks it up, and the
    // locator holds it until reset().
    sl.registerLazySingleton<UserController>([](ServiceLocator &s) {
        auto getUser = s.get<GetUserUseCase>();
        auto updateUser = s.get<UpdateUserUseCase>();
        auto changePassword = s.get<ChangePasswordUseCase>();
        return std::make_shared<UserController>(std::move(getUser), std::move(updateUser),
                                                std::move(changePassword));
    });
}
