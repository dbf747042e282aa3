/*
 * Registers the reports with the service locator: the data source from the ApiClient, the
 * repository from the data source, eight use cases from the repository, and the controller from
 * the use cases. All but the controller are lazy singletons, so controllers share their use cases
 * but not their lists.
 */
#include "features/reports/reports_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/reports/data/data_sources/report_remote_data_source_impl.h"
#include "features/reports/data/repositories/report_repository_impl.h"
#include "features/reports/domain/use_cases/report_use_cases.h"
#include "features/reports/presentation/controllers/report_controller.h"

namespace {
// UseCase can't be deduced from the argument, so each call must name it; the class must be
// constructible from a shared ReportRepository.
template<class UseCase>
void registerUseCase(ServiceLocator &sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator &s) { return std::make_shared<UseCase>(s.get<ReportRepository>()); });
}
} // namespace

void iniReportsModuleInjection(ServiceLocator &sl)
{
    sl.registerLazySingleton<ReportRemoteDataSource>(
        [](ServiceLocator &s) { return std::make_shared<ReportRemoteDataSourceImpl>(s.get<ApiClient>()); });
    // Registered under the interface, which is the type registerUseCase asks the locator for.
    sl.registerLazySingleton<ReportRepository>(
        [](ServiceLocator &s) { return std::make_shared<ReportRepositoryImpl>(s.get<ReportRemoteDataSource>()); });
    registerUseCase<GetWorkCentreReportUseCase>(sl);
    registerUseCase<GetIncompleteWorkOrderReportUseCase>(sl);
    registerUseCase<GetProductConsumptionSummaryReportUseCase>(sl);
    registerUseCase<GetTopUserHoursReportUseCase>(sl);
    registerUseCase<GetUserTimeReportUseCase>(sl);
    registerUseCase<GetWorkOrderMaterialUsageReportUseCase>(sl);
    registerUseCase<GetWorkOrderSummaryReportUseCase>(sl);
    registerUseCase<GetWorkOrderDetailReportUseCase>(sl);
    // A factory and not a singleton: two lookups give two controllers.
    sl.registerFactory<ReportController>([](ServiceLocator &s) {
        // Looked up one by one, in the constructor's order.
        auto d0 = s.get<GetWorkCentreReportUseCase>();
        auto d1 = s.get<GetIncompleteWorkOrderReportUseCase>();
        auto d2 = s.get<GetProductConsumptionSummaryReportUseCase>();
        auto d3 = s.get<GetTopUserHoursReportUseCase>();
        auto d4 = s.get<GetUserTimeReportUseCase>();
        auto d5 = s.get<GetWorkOrderMaterialUsageReportUseCase>();
        auto d6 = s.get<GetWorkOrderSummaryReportUseCase>();
        auto d7 = s.get<GetWorkOrderDetailReportUseCase>();
        // Written straight into this call, the lookups would run in an unspecified order; the
        // locals fix it.
        return std::make_shared<ReportController>(d0, d1, d2, d3, d4, d5, d6, d7);
    });
}
