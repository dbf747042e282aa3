/*
 * Wires the securities feature into the service locator from the data source up to the controller.
 * Each factory asks the locator it is handed for the layer below, so resolving the controller
 * reaches the use cases, then the repository, the data source and ApiClient. ApiClient is not
 * registered here, so it must be in the locator by the time the data source is built.
 */
#include "features/securities/securities_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/securities/data/data_sources/security_remote_data_source_impl.h"
#include "features/securities/data/repositories/security_repository_impl.h"
#include "features/securities/domain/use_cases/security_use_cases.h"
#include "features/securities/presentation/controllers/security_controller.h"

namespace {
// UseCase must be constructible from a shared pointer to SecurityRepository.
template<class UseCase>
void registerUseCase(ServiceLocator &sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator &s) { return std::make_shared<UseCase>(s.get<SecurityRepository>()); });
}
} // namespace

void iniSecurityModuleInjection(ServiceLocator &sl)
{
    // Registered under the interface type, so the repository's factory asks for the interface and
    // never names the implementation.
    sl.registerLazySingleton<SecurityRemoteDataSource>(
        [](ServiceLocator &s) { return std::make_shared<SecurityRemoteDataSourceImpl>(s.get<ApiClient>()); });
    sl.registerLazySingleton<SecurityRepository>([](ServiceLocator &s) {
        return std::make_shared<SecurityRepositoryImpl>(s.get<SecurityRemoteDataSource>());
    });
    registerUseCase<CreateSecurityUseCase>(sl);
    registerUseCase<DeleteSecurityUseCase>(sl);
    registerUseCase<GetSecuritiesUseCase>(sl);
    registerUseCase<UnarchiveSecurityUseCase>(sl);
    registerUseCase<GetArchivedSecuritiesUseCase>(sl);
    registerUseCase<ArchiveSecurityUseCase>(sl);
    registerUseCase<UpdateSecurityUseCase>(sl);
    registerUseCase<GetByWorkCentreIdUseCase>(sl);
    sl.registerLazySingleton<SecurityController>([](ServiceLocator &s) {
        // Looked up one by one, in the constructor's order.
        auto d0 = s.get<GetSecuritiesUseCase>();
        auto d1 = s.get<GetArchivedSecuritiesUseCase>();
        auto d2 = s.get<DeleteSecurityUseCase>();
        auto d3 = s.get<ArchiveSecurityUseCase>();
        auto d4 = s.get<UnarchiveSecurityUseCase>();
        auto d5 = s.get<UpdateSecurityUseCase>();
        auto d6 = s.get<CreateSecurityUseCase>();
        // Named locals fix the order of the lookups; C++ leaves the evaluation order of function
        // arguments unspecified.
        return std::make_shared<SecurityController>(d0, d1, d2, d3, d4, d5, d6);
    });
}
