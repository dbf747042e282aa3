/*
 * Wires the options feature into the service locator, from the data source up to the controller.
 * Each factory receives the locator and resolves its own dependencies when it runs, so a
 * registration may stand before the one it relies on. ApiClient has to be registered elsewhere
 * before the first lookup reaches the data source.
 */
#include "features/option/option_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/option/data/data_sources/option_remote_data_source_impl.h"
#include "features/option/data/repositories/option_repository_impl.h"
#include "features/option/domain/use_cases/option_use_cases.h"
#include "features/option/presentation/controllers/option_controller.h"

namespace {
// Builds each use case from the one repository entry; a type without a constructor taking that
// pointer fails to compile here.
template<class UseCase>
void registerUseCase(ServiceLocator &sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator &s) { return std::make_shared<UseCase>(s.get<OptionRepository>()); });
}
} // namespace

void iniOptionModuleInjection(ServiceLocator &sl)
{
    sl.registerLazySingleton<OptionRemoteDataSource>(
        [](ServiceLocator &s) { return std::make_shared<OptionRemoteDatasourceImpl>(s.get<ApiClient>()); });
    // Consumers look this up as OptionRepository, so another implementation can be swapped in on
    // this line alone.
    sl.registerLazySingleton<OptionRepository>(
        [](ServiceLocator &s) { return std::make_shared<OptionRepositoryImpl>(s.get<OptionRemoteDataSource>()); });
    registerUseCase<GetOptionsUseCase>(sl);
    registerUseCase<GetArchivedOptionsUseCase>(sl);
    registerUseCase<CreateOptionUseCase>(sl);
    registerUseCase<UpdateOptionUseCase>(sl);
    registerUseCase<DeleteOptionUseCase>(sl);
    registerUseCase<ArchiveOptionUseCase>(sl);
    registerUseCase<UnarchiveOptionUseCase>(sl);
    sl.registerLazySingleton<OptionController>([](ServiceLocator &s) {
        // Looked up one by one, in the constructor's order.
        auto d0 = s.get<GetOptionsUseCase>();
        auto d1 = s.get<GetArchivedOptionsUseCase>();
        auto d2 = s.get<DeleteOptionUseCase>();
        auto d3 = s.get<ArchiveOptionUseCase>();
        auto d4 = s.get<UnarchiveOptionUseCase>();
        auto d5 = s.get<UpdateOptionUseCase>();
        auto d6 = s.get<CreateOptionUseCase>();
        // Update precedes create, as the constructor demands; mixing them up is a compile error
        // because the types are unrelated.
        return std::make_shared<OptionController>(d0, d1, d2, d3, d4, d5, d6);
    });
}
