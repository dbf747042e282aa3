/*
 * Wires the operator trades person feature into the service locator, from the data source up to
 * the controller. The factories fetch their dependencies from the locator they are handed, so
 * building the controller also builds or finds its use cases, the repository, the data source and
 * the API client. The client is not registered here and has to be available when the data source
 * is built.
 */
#include "features/operator_trades_person/operator_trades_person_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/operator_trades_person/data/data_sources/operator_trades_person_remote_data_source_impl.h"
#include "features/operator_trades_person/data/repositories/operator_trades_person_repository_impl.h"
#include "features/operator_trades_person/domain/use_cases/operator_trades_person_use_cases.h"
#include "features/operator_trades_person/presentation/controllers/operator_trades_person_controller.h"

namespace {
// Binds a use case to this module's repository. The type must be given explicitly, as no argument
// carries it, and needs a constructor that takes the shared repository.
template<class UseCase>
void registerUseCase(ServiceLocator &sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator &s) { return std::make_shared<UseCase>(s.get<OperatorTradesPersonRepository>()); });
}
} // namespace

void iniOperatorTradesPersonModuleInjection(ServiceLocator &sl)
{
    // The abstract type is the lookup key; the repository's factory below asks for it by that type
    // and not by the implementation's.
    sl.registerLazySingleton<OperatorTradesPersonRemoteDataSource>([](ServiceLocator &s) {
        return std::make_shared<OperatorTradesPersonRemoteDataSourceImpl>(s.get<ApiClient>());
    });
    sl.registerLazySingleton<OperatorTradesPersonRepository>([](ServiceLocator &s) {
        return std::make_shared<OperatorTradesPersonRepositoryImpl>(s.get<OperatorTradesPersonRemoteDataSource>());
    });
    registerUseCase<CreateOperatorTradesPersonUseCase>(sl);
    registerUseCase<DeleteOperatorTradesPersonUseCase>(sl);
    registerUseCase<GetOperatorTradesPersonsUseCase>(sl);
    registerUseCase<UnarchiveOperatorTradesPersonUseCase>(sl);
    registerUseCase<GetArchivedOperatorTradesPersonsUseCase>(sl);
    registerUseCase<ArchiveOperatorTradesPersonUseCase>(sl);
    registerUseCase<GetOperatorTradePersonByOperatorIdUseCase>(sl);
    sl.registerLazySingleton<OperatorTradesPersonController>([](ServiceLocator &s) {
        // Looked up one by one, in the constructor's order.
        auto d0 = s.get<GetOperatorTradesPersonsUseCase>();
        auto d1 = s.get<GetArchivedOperatorTradesPersonsUseCase>();
        auto d2 = s.get<DeleteOperatorTradesPersonUseCase>();
        auto d3 = s.get<ArchiveOperatorTradesPersonUseCase>();
        auto d4 = s.get<UnarchiveOperatorTradesPersonUseCase>();
        auto d5 = s.get<CreateOperatorTradesPersonUseCase>();
        // The order must match the constructor's; since the six types differ, a mix-up is caught
        // at compile time.
        return std::make_shared<OperatorTradesPersonController>(d0, d1, d2, d3, d4, d5);
    });
}
