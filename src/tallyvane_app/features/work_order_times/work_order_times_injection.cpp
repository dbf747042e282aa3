/*
 * Wires the work-order-time layers into the service locator, from the data source up to the
 * controller. Each call names the type to register first and the types it depends on last, so the
 * dependency chain can be read from the template arguments. The screen later gets its controller
 * from the locator, so this has to run before a screen is built.
 */
#include "features/work_order_times/work_order_times_injection.h"

#include "core/records/record_injection.h"
#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source_impl.h"
#include "features/work_order_times/data/repositories/work_order_time_repository_impl.h"
#include "features/work_order_times/presentation/controllers/work_order_time_controller.h"

void iniWorkOrderTimesModuleInjection(ServiceLocator &sl)
{
    using namespace RecordInjection;
    registerDataSource<WorkOrderTimeRemoteDataSource, WorkOrderTimeRemoteDataSourceImpl>(sl);
    // Interface, implementation, then dependency: use cases ask for the interface and don't see
    // which class is behind it.
    registerRepository<WorkOrderTimeRepository, WorkOrderTimeRepositoryImpl, WorkOrderTimeRemoteDataSource>(sl);
    registerUseCase<GetWorkOrderTimesUseCase, WorkOrderTimeRepository>(sl);
    registerUseCase<GetArchivedWorkOrderTimesUseCase, WorkOrderTimeRepository>(sl);
    // This one and the bulk create below are not passed to the controller; they are registered for
    // use elsewhere.
    registerUseCase<CreateWorkOrderTimeUseCase, WorkOrderTimeRepository>(sl);
    registerUseCase<UpdateWorkOrderTimeUseCase, WorkOrderTimeRepository>(sl);
    registerUseCase<DeleteWorkOrderTimeUseCase, WorkOrderTimeRepository>(sl);
    registerUseCase<ArchiveWorkOrderTimeUseCase, WorkOrderTimeRepository>(sl);
    registerUseCase<UnarchiveWorkOrderTimeUseCase, WorkOrderTimeRepository>(sl);
    registerUseCase<BulkCreateWorkOrderTimeUseCase, WorkOrderTimeRepository>(sl);
    // The use cases are listed in the order of the controller's constructor parameters; keep the
    // two in step when one changes.
    registerLazy<WorkOrderTimeController, GetWorkOrderTimesUseCase, GetArchivedWorkOrderTimesUseCase,
                 UpdateWorkOrderTimeUseCase, DeleteWorkOrderTimeUseCase, ArchiveWorkOrderTimeUseCase,
                 UnarchiveWorkOrderTimeUseCase>(sl);
}
