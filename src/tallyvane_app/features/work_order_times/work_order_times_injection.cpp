#include "features/work_order_times/work_order_times_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source_impl.h"
#include "features/work_order_times/data/repositories/work_order_time_repository_impl.h"
#include "features/work_order_times/domain/use_cases/archive_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/bulk_create_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/create_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/delete_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/get_archived_work_order_times_use_case.h"
#include "features/work_order_times/domain/use_cases/get_work_order_times_use_case.h"
#include "features/work_order_times/domain/use_cases/unarchive_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/update_work_order_time_use_case.h"
#include "features/work_order_times/presentation/controllers/work_order_time_controller.h"

namespace {
template<class UseCase>
void registerUseCase(ServiceLocator &sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator &s) { return std::make_shared<UseCase>(s.get<WorkOrderTimeRepository>()); });
}
} // namespace

void iniWorkOrderTimesModuleInjection(ServiceLocator &sl)
{
    sl.registerLazySingleton<WorkOrderTimeRemoteDataSource>(
        [](ServiceLocator &s) { return std::make_shared<WorkOrderTimeRemoteDataSourceImpl>(s.get<ApiClient>()); });
    sl.registerLazySingleton<WorkOrderTimeRepository>([](ServiceLocator &s) {
        return std::make_shared<WorkOrderTimeRepositoryImpl>(s.get<WorkOrderTimeRemoteDataSource>());
    });
    registerUseCase<GetWorkOrderTimesUseCase>(sl);
    registerUseCase<GetArchivedWorkOrderTimesUseCase>(sl);
    registerUseCase<CreateWorkOrderTimeUseCase>(sl);
    registerUseCase<UpdateWorkOrderTimeUseCase>(sl);
    registerUseCase<DeleteWorkOrderTimeUseCase>(sl);
    registerUseCase<ArchiveWorkOrderTimeUseCase>(sl);
    registerUseCase<UnarchiveWorkOrderTimeUseCase>(sl);
    registerUseCase<BulkCreateWorkOrderTimeUseCase>(sl);
    sl.registerLazySingleton<WorkOrderTimeController>([](ServiceLocator &s) {
        // Looked up one by one, in the constructor's order.
        auto get = s.get<GetWorkOrderTimesUseCase>();
        auto archived = s.get<GetArchivedWorkOrderTimesUseCase>();
        auto update = s.get<UpdateWorkOrderTimeUseCase>();
        auto remove = s.get<DeleteWorkOrderTimeUseCase>();
        auto archive = s.get<ArchiveWorkOrderTimeUseCase>();
        auto unarchive = s.get<UnarchiveWorkOrderTimeUseCase>();
        return std::make_shared<WorkOrderTimeController>(get, archived, update, remove, archive, unarchive);
    });
}
