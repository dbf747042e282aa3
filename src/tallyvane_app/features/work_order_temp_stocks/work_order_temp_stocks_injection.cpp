/*
 * Tells the service locator how to build the stock feature, from the data source up to the
 * controller. Each factory fetches what it needs from the locator when it runs, so a request for
 * the controller builds the chain beneath it: use cases, repository, data source. The API client
 * is not registered here and must be known to the locator by the time the data source is built.
 */
#include "features/work_order_temp_stocks/work_order_temp_stocks_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/work_order_temp_stocks/data/data_sources/work_order_temp_stock_remote_data_source_impl.h"
#include "features/work_order_temp_stocks/data/repositories/work_order_temp_stock_repository_impl.h"
#include "features/work_order_temp_stocks/domain/use_cases/bulk_update_temp_stock_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/get_converted_temp_stocks_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/get_work_order_temp_stocks_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/update_work_order_temp_stock_use_case.h"
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"

void iniWorkOrderTempStocksModuleInjection(ServiceLocator &sl)
{
    // Registered under the interface, as is the repository below, so users ask for the abstract
    // type and the implementation is named only here.
    sl.registerLazySingleton<WorkOrderTempStockRemoteDataSource>([](ServiceLocator &s) {
        return std::make_shared<WorkOrderTempStockRemoteDataSourceImpl>(s.get<ApiClient>());
    });
    sl.registerLazySingleton<WorkOrderTempStockRepository>([](ServiceLocator &s) {
        return std::make_shared<WorkOrderTempStockRepositoryImpl>(s.get<WorkOrderTempStockRemoteDataSource>());
    });
    // All four use cases take the same repository object, since the locator keeps a single one.
    sl.registerLazySingleton<GetWorkOrderTempStocksUseCase>([](ServiceLocator &s) {
        return std::make_shared<GetWorkOrderTempStocksUseCase>(s.get<WorkOrderTempStockRepository>());
    });
    sl.registerLazySingleton<UpdateWorkOrderTempStockUseCase>([](ServiceLocator &s) {
        return std::make_shared<UpdateWorkOrderTempStockUseCase>(s.get<WorkOrderTempStockRepository>());
    });
    sl.registerLazySingleton<BulkUpdateTempStockUseCase>([](ServiceLocator &s) {
        return std::make_shared<BulkUpdateTempStockUseCase>(s.get<WorkOrderTempStockRepository>());
    });
    sl.registerLazySingleton<GetConvertedTempStocksUseCase>([](ServiceLocator &s) {
        return std::make_shared<GetConvertedTempStocksUseCase>(s.get<WorkOrderTempStockRepository>());
    });
    // On a first request, the lookup of the get use case also creates the repository and the data
    // source; the three lookups after it find the repository already made.
    sl.registerLazySingleton<WorkOrderTempStockController>([](ServiceLocator &s) {
        // Looked up in the constructor's order: get, update, get converted, bulk update.
        auto get = s.get<GetWorkOrderTempStocksUseCase>();
        auto update = s.get<UpdateWorkOrderTempStockUseCase>();
        auto getConverted = s.get<GetConvertedTempStocksUseCase>();
        auto bulkUpdate = s.get<BulkUpdateTempStockUseCase>();
        // The lookups stand in statements of their own because C++ does not fix the order in which
        // a call's arguments are evaluated.
        return std::make_shared<WorkOrderTempStockController>(std::move(get), std::move(update),
                                                              std::move(getConverted), std::move(bulkUpdate));
    });
}
