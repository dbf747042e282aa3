/*
 * Wires the operator feature into the service locator as a chain: the controller needs the use
 * cases, they need the repository, that needs the data source, and that needs the API client. A
 * factory looks up its own dependencies through the locator it is given, so asking for the
 * controller pulls in the whole chain. ApiClient is not registered here and has to be available by
 * the time the data source is built.
 */
#include "features/operator/operator_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/operator/data/data_sources/operator_remote_data_source_impl.h"
#include "features/operator/data/repositories/operator_repository_impl.h"
#include "features/operator/domain/use_cases/operator_use_cases.h"
#include "features/operator/presentation/controllers/operator_controller.h"

namespace {
// The use case type can't be deduced and must be named in the call; it has to be constructible
// from a shared OperatorRepository.
template<class UseCase>
void registerUseCase(ServiceLocator &sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator &s) { return std::make_shared<UseCase>(s.get<OperatorRepository>()); });
}
} // namespace

void iniOperatorModuleInjection(ServiceLocator &sl)
{
    // Registered under the abstract type, so those who look it up don't depend on the
    // implementation.
    sl.registerLazySingleton<OperatorRemoteDataSource>(
        [](ServiceLocator &s) { return std::make_shared<OperatorRemoteDataSourceImpl>(s.get<ApiClient>()); });
    sl.registerLazySingleton<OperatorRepository>([](ServiceLocator &s) {
        return std::make_shared<OperatorRepositoryImpl>(s.get<OperatorRemoteDataSource>());
    });
    registerUseCase<CreateOperatorUseCase>(sl);
    registerUseCase<DeleteOperatorUseCase>(sl);
    registerUseCase<GetOperatorsUseCase>(sl);
    registerUseCase<UpdateOperatorUseCase>(sl);
    registerUseCase<UnarchiveOperatorUseCase>(sl);
    registerUseCase<GetArchivedOperatorsUseCase>(sl);
    registerUseCase<ArchiveOperatorUseCase>(sl);
    sl.registerLazySingleton<OperatorController>([](ServiceLocator &s) {
        // Looked up one by one, in the constructor's order.
        auto d0 = s.get<GetOperatorsUseCase>();
        auto d1 = s.get<GetArchivedOperatorsUseCase>();
        auto d2 = s.get<DeleteOperatorUseCase>();
        auto d3 = s.get<ArchiveOperatorUseCase>();
        auto d4 = s.get<UnarchiveOperatorUseCase>();
        auto d5 = s.get<UpdateOperatorUseCase>();
        auto d6 = s.get<CreateOperatorUseCase>();
        // The parameters all have different types, so a wrong order does not compile.
        return std::make_shared<OperatorController>(d0, d1, d2, d3, d4, d5, d6);
    });
}
