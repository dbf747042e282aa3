/*
 * Registers the work-order feature with the service locator from the bottom up: the data source,
 * the repository over it, the seven use cases over the repository, and the controller over the use
 * cases.
 */
#include "features/work_orders/work_orders_injection.h"

#include "core/records/record_injection.h"
#include "features/work_orders/data/data_sources/work_order_remote_data_source_impl.h"
#include "features/work_orders/data/repositories/work_order_repository_impl.h"
#include "features/work_orders/presentation/controllers/work_order_controller.h"

void iniWorkOrderModuleInjection(ServiceLocator &sl)
{
    using namespace RecordInjection;
    registerDataSource<WorkOrderRemoteDataSource, WorkOrderRemoteDataSourceImpl>(sl);
    // The implementation is registered under the repository's own type, the key by which the use
    // cases below name it.
    registerRepository<WorkOrderRepository, WorkOrderRepositoryImpl, WorkOrderRemoteDataSource>(sl);
    registerUseCase<CreateWorkOrderUseCase, WorkOrderRepository>(sl);
    registerUseCase<DeleteWorkOrderUseCase, WorkOrderRepository>(sl);
    registerUseCase<GetWorkOrdersUseCase, WorkOrderRepository>(sl);
    registerUseCase<UnarchiveWorkOrderUseCase, WorkOrderRepository>(sl);
    registerUseCase<GetArchivedWorkOrdersUseCase, WorkOrderRepository>(sl);
    registerUseCase<ArchiveWorkOrderUseCase, WorkOrderRepository>(sl);
    registerUseCase<UpdateWorkOrderUseCase, WorkOrderRepository>(sl);
    // The use cases follow the order of the controller's constructor. Six of them are dropped
    // there, yet it still takes all seven.
    registerLazy<WorkOrderController, GetWorkOrdersUseCase, GetArchivedWorkOrdersUseCase, DeleteWorkOrderUseCase,
                 ArchiveWorkOrderUseCase, UnarchiveWorkOrderUseCase, UpdateWorkOrderUseCase,
                 CreateWorkOrderUseCase>(sl);
}
