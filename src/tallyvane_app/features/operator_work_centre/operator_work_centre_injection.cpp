/*
 * Wires the work centre feature into the service locator as a chain of factories: the controller
 * asks for use cases, they ask for the repository, that asks for the data source, and that asks
 * for ApiClient. Each factory resolves its needs when it runs, not when it is registered.
 * ApiClient is not registered here, so the locator must have it by the time the chain is first
 * resolved.
 */
#include "features/operator_work_centre/operator_work_centre_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/operator_work_centre/data/data_sources/operator_work_centre_remote_data_source_impl.h"
#include "features/operator_work_centre/data/repositories/operator_work_centre_repository_impl.h"
#include "features/operator_work_centre/domain/use_cases/operator_work_centre_use_cases.h"
#include "features/operator_work_centre/presentation/controllers/operator_work_centre_controller.h"

namespace {
// UseCase must be constructible from the repository pointer, which the inherited constructors
// provide. The unnamed namespace keeps this template apart from the one of the same name in the
// options module.
template<class UseCase>
void registerUseCase(ServiceLocator &sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator &s) { return std::make_shared<UseCase>(s.get<OperatorWorkCentreRepository>()); });
}
} // namespace

void iniOperatorWorkCentreModuleInjection(ServiceLocator &sl)
{
    // Keyed by the interface, so the repository's factory can ask for it without naming the
    // implementation.
    sl.registerLazySingleton<OperatorWorkCentreRemoteDataSource>([](ServiceLocator &s) {
        return std::make_shared<OperatorWorkCentreRemoteDataSourceImpl>(s.get<ApiClient>());
    });
    sl.registerLazySingleton<OperatorWorkCentreRepository>([](ServiceLocator &s) {
        return std::make_shared<OperatorWorkCentreRepositoryImpl>(s.get<OperatorWorkCentreRemoteDataSource>());
    });
    registerUseCase<CreateOperatorWorkCentreUseCase>(sl);
    registerUseCase<DeleteOperatorWorkCentreUseCase>(sl);
    registerUseCase<GetOperatorWorkCentresUseCase>(sl);
    registerUseCase<UnarchiveOperatorWorkCentreUseCase>(sl);
    registerUseCase<GetArchivedOperatorWorkCentresUseCase>(sl);
    registerUseCase<ArchiveOperatorWorkCentreUseCase>(sl);
    // The controller's factory below does not ask for this one.
    registerUseCase<GetOperatorWorkCentreByOperatorIdUseCase>(sl);
    registerUseCase<UpdateOperatorWorkCentreUseCase>(sl);
    sl.registerLazySingleton<OperatorWorkCentreController>([](ServiceLocator &s) {
        // Looked up one by one, in the constructor's order.
        auto d0 = s.get<GetOperatorWorkCentresUseCase>();
        auto d1 = s.get<GetArchivedOperatorWorkCentresUseCase>();
        auto d2 = s.get<DeleteOperatorWorkCentreUseCase>();
        auto d3 = s.get<ArchiveOperatorWorkCentreUseCase>();
        auto d4 = s.get<UnarchiveOperatorWorkCentreUseCase>();
        auto d5 = s.get<CreateOperatorWorkCentreUseCase>();
        auto d6 = s.get<UpdateOperatorWorkCentreUseCase>();
        // The locals fix the lookup order, since C++ leaves the order of evaluating call arguments
        // unspecified. The seven pointer types are unrelated, so swapping two of them fails to
        // compile.
        return std::make_shared<OperatorWorkCentreController>(d0, d1, d2, d3, d4, d5, d6);
    });
}
