#include "features/work_orders/work_orders_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/work_orders/data/data_sources/work_order_remote_data_source_impl.h"
#include "features/work_orders/data/repositories/work_order_repository_impl.h"
#include "features/work_orders/domain/use_cases/archive_work_order_use_case.h"
#include "features/work_orders/domain/use_cases/create_work_order_use_case.h"
#include "features/work_orders/domain/use_cases/delete_work_order_use_case.h"
#include "features/work_orders/domain/use_cases/get_archived_work_orders_use_case.h"
#include "features/work_orders/domain/use_cases/get_work_orders_use_case.h"
#include "features/work_orders/domain/use_cases/unarchive_work_order_use_case.h"
#include "features/work_orders/domain/use_cases/update_work_order_use_case.h"
#include "features/work_orders/presentation/controllers/work_order_controller.h"

namespace {
template<class UseCase>
void registerUseCase(ServiceLocator &sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator &s) { return std::make_shared<UseCase>(s.get<WorkOrderRepository>()); });
}
} // namespace

void iniWorkOrderModuleInjection(ServiceLocator &sl)
{
    sl.registerLazySingleton<WorkOrderRemoteDataSource>(
        [](ServiceLocator &s) { return std::make_shared<WorkOrderRemoteDataSourceImpl>(s.get<ApiClient>()); });
    sl.registerLazySingleton<WorkOrderRepository>([](ServiceLocator &s) {
        return std::make_shared<WorkOrderRepositoryImpl>(s.get<WorkOrderRemoteDataSource>());
    });
    registerUseCase<CreateWorkOrderUseCase>(sl);
    registerUseCase<DeleteWorkOrderUseCase>(sl);
    registerUseCase<GetWorkOrdersUseCase>(sl);
    registerUseCase<UnarchiveWorkOrderUseCase>(sl);
    registerUseCase<GetArchivedWorkOrdersUseCase>(sl);
    registerUseCase<ArchiveWorkOrderUseCase>(sl);
    registerUseCase<UpdateWorkOrderUseCase>(sl);
    sl.registerLazySingleton<WorkOrderController>([](ServiceLocator &s) {
        // Looked up one by one, in the constructor's order.
        auto get = s.get<GetWorkOrdersUseCase>();
        auto archived = s.get<GetArchivedWorkOrdersUseCase>();
        auto remove = s.get<DeleteWorkOrderUseCase>();
        auto archive = s.get<ArchiveWorkOrderUseCase>();
        auto unarchive = s.get<UnarchiveWorkOrderUseCase>();
        auto update = s.get<UpdateWorkOrderUseCase>();
        auto create = s.get<CreateWorkOrderUseCase>();
        return std::make_shared<WorkOrderController>(get, archived, remove, archive, unarchive, update, create);
    });
}
