/*
 * Wires the operator option feature into the service locator, from the data source up to the
 * controller. The factories receive the locator and look up what they need when they run, so a
 * lookup of the controller reaches down through use cases and repository to the API client. That
 * client is not registered here and has to be available by then.
 */
#include "features/operator_option/operator_option_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/operator_option/data/data_sources/operator_option_remote_data_source_impl.h"
#include "features/operator_option/data/repositories/operator_option_repository_impl.h"
#include "features/operator_option/domain/use_cases/operator_option_use_cases.h"
#include "features/operator_option/presentation/controllers/operator_option_controller.h"

namespace {
// The unnamed namespace keeps this helper local to the file; the operator module has one of the
// same name that is bound to a different repository.
template<class UseCase>
void registerUseCase(ServiceLocator &sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator &s) { return std::make_shared<UseCase>(s.get<OperatorOptionRepository>()); });
}
} // namespace

void iniOperatorOptionModuleInjection(ServiceLocator &sl)
{
    sl.registerLazySingleton<OperatorOptionRemoteDataSource>([](ServiceLocator &s) {
        return std::make_shared<OperatorOptionRemoteDataSourceImpl>(s.get<ApiClient>());
    });
    // The repository is looked up by its abstract type, so a replacement implementation has to be
    // named only here.
    sl.registerLazySingleton<OperatorOptionRepository>([](ServiceLocator &s) {
        return std::make_shared<OperatorOptionRepositoryImpl>(s.get<OperatorOptionRemoteDataSource>());
    });
    registerUseCase<CreateOperatorOptionUseCase>(sl);
    registerUseCase<DeleteOperatorOptionUseCase>(sl);
    registerUseCase<GetOperatorOptionsUseCase>(sl);
    registerUseCase<UnarchiveOperatorOptionUseCase>(sl);
    registerUseCase<GetArchivedOperatorOptionsUseCase>(sl);
    registerUseCase<ArchiveOperatorOptionUseCase>(sl);
    registerUseCase<GetOperatorOptionByOperatorIdUseCase>(sl);
    sl.registerLazySingleton<OperatorOptionController>([](ServiceLocator &s) {
        // Looked up one by one, in the constructor's order.
        auto d0 = s.get<GetOperatorOptionsUseCase>();
        auto d1 = s.get<GetArchivedOperatorOptionsUseCase>();
        auto d2 = s.get<DeleteOperatorOptionUseCase>();
        auto d3 = s.get<ArchiveOperatorOptionUseCase>();
        auto d4 = s.get<UnarchiveOperatorOptionUseCase>();
        auto d5 = s.get<CreateOperatorOptionUseCase>();
        // The six parameters have different types, so a use case in the wrong place is a compile
        // error.
        return std::make_shared<OperatorOptionController>(d0, d1, d2, d3, d4, d5);
    });
}
