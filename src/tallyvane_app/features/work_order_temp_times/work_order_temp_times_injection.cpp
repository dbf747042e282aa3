/*
 * Wires the processing-time and raw-time features into the service locator, from the data source
 * up to the controllers. Each registration hands over a factory that looks up its own dependencies
 * when it is run, so nothing is built here. Data source and repository are registered under their
 * interface types, and the use cases ask for the repository by that interface. The work-order-time
 * use cases that the first controller needs are not registered here and must be in the locator by
 * the time that controller is first requested.
 */
#include "features/work_order_temp_times/work_order_temp_times_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/work_order_temp_times/data/data_sources/work_order_temp_time_remote_data_source_impl.h"
#include "features/work_order_temp_times/data/repositories/work_order_temp_time_repository_impl.h"
#include "features/work_order_temp_times/domain/use_cases/bulk_update_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/delete_raw_time_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_converted_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_raw_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_work_order_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/update_work_order_temp_time_use_case.h"
#include "features/work_order_temp_times/presentation/controllers/raw_time_controller.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "features/work_order_times/domain/use_cases/bulk_create_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/create_work_order_time_use_case.h"

namespace {
// Fits only use cases whose constructor takes the shared repository and nothing else; one with
// further dependencies needs its own factory.
template<class UseCase>
void registerUseCase(ServiceLocator &sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator &s) { return std::make_shared<UseCase>(s.get<WorkOrderTempTimeRepository>()); });
}
} // namespace

// The order of the registrations is free as long as no factory runs in between, since dependencies
// are looked up inside the factories.
void iniWorkOrderTempTimesModuleInjection(ServiceLocator &sl)
{
    // The explicit interface type is the key for later lookups; without it the repository's
    // factory would not find the implementation.
    sl.registerLazySingleton<WorkOrderTempTimeRemoteDataSource>([](ServiceLocator &s) {
        return std::make_shared<WorkOrderTempTimeRemoteDataSourceImpl>(s.get<ApiClient>());
    });
    sl.registerLazySingleton<WorkOrderTempTimeRepository>([](ServiceLocator &s) {
        return std::make_shared<WorkOrderTempTimeRepositoryImpl>(s.get<WorkOrderTempTimeRemoteDataSource>());
    });
    registerUseCase<GetWorkOrderTempTimesUseCase>(sl);
    registerUseCase<UpdateWorkOrderTempTimeUseCase>(sl);
    registerUseCase<BulkUpdateUseCase>(sl);
    registerUseCase<GetConvertedTempTimesUseCase>(sl);
    registerUseCase<GetRawTimesUseCase>(sl);
    registerUseCase<DeleteRawTimeUseCase>(sl);
    sl.registerLazySingleton<WorkOrderTempTimeController>([](ServiceLocator &s) {
        // Looked up one by one, in the constructor's order; the two work-order-time
        // use cases come from a module registered later.
        auto get = s.get<GetWorkOrderTempTimesUseCase>();
        // Named locals fix the order of the lookups; C++ leaves the order open when they are
        // written as arguments of one call.
        auto update = s.get<UpdateWorkOrderTempTimeUseCase>();
        auto converted = s.get<GetConvertedTempTimesUseCase>();
        auto bulkCreate = s.get<BulkCreateWorkOrderTimeUseCase>();
        auto create = s.get<CreateWorkOrderTimeUseCase>();
        auto bulkUpdate = s.get<BulkUpdateUseCase>();
        auto controller = std::make_shared<WorkOrderTempTimeController>(get, update, converted, bulkCreate, create,
                                                                        bulkUpdate);
        // How a creation whose answer was lost is read back.
        controller->setWorkOrderTimesLookup(
            WorkOrderTempTimeController::lookupThrough(s.get<GetWorkOrderTimesUseCase>()));
        // The lookup is set before the controller is handed out, so whoever gets it from the
        // locator finds it in place.
        return controller;
    });
    // Raw times need only reading and deleting, so this controller depends on nothing outside this
    // function's own registrations.
    sl.registerLazySingleton<RawTimeController>([](ServiceLocator &s) {
        auto get = s.get<GetRawTimesUseCase>();
        auto remove = s.get<DeleteRawTimeUseCase>();
        return std::make_shared<RawTimeController>(get, remove);
    });
}
