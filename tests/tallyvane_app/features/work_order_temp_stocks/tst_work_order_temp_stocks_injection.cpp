/*
 * Checks that the module's dependency wiring is complete and lazy. The first test fills a private
 * locator by hand, so it can count registrations and see that nothing is built until the
 * controller is asked for. The second runs the real start-up and looks in the shared locator
 * behind sl(), which it then has to empty itself.
 */
#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "features/work_order_temp_stocks/data/data_sources/work_order_temp_stock_remote_data_source.h"
#include "features/work_order_temp_stocks/domain/repositories/work_order_temp_stock_repository.h"
#include "features/work_order_temp_stocks/domain/use_cases/bulk_update_temp_stock_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/get_converted_temp_stocks_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/get_work_order_temp_stocks_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/update_work_order_temp_stock_use_case.h"
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"
#include "features/work_order_temp_stocks/work_order_temp_stocks_injection.h"
#include "injection_container.h"
#include "support/test_fixtures.h"

#include <QtTest>

class TestWorkOrderTempStockInjection : public QObject
{
    Q_OBJECT
private slots:
    void moduleRegistersLazily();
    void startUpRegistersTheModule();
};

void TestWorkOrderTempStockInjection::moduleRegistersLazily()
{
    TestPreferences prefs;
    ServiceLocator locator;
    // The ApiClient factory below fetches this store from the locator, so it must be registered
    // before anything resolves the client.
    locator.registerSingleton<PreferenceStore>(prefs.store());
    locator.registerLazySingleton<ApiClient>([](ServiceLocator &s) {
        return std::make_shared<ApiClient>(s.get<PreferenceStore>(), ApiClientOptions{});
    });
    iniWorkOrderTempStocksModuleInjection(locator);

    // Two registrations made here plus the module's seven: one data source, one repository, four
    // use cases and one controller. A new registration in the module changes this number.
    QCOMPARE(locator.size(), std::size_t(2 + 7));
    QVERIFY(!locator.isCreated<ApiClient>());
    QVERIFY(!locator.isCreated<WorkOrderTempStockRemoteDataSource>());

    // Asking for the controller alone must pull in the whole chain beneath it, down to the API
    // client.
    const auto controller = locator.get<WorkOrderTempStockController>();
    QVERIFY(locator.isCreated<ApiClient>());
    QVERIFY(locator.isCreated<WorkOrderTempStockRemoteDataSource>());
    QVERIFY(locator.isCreated<WorkOrderTempStockRepository>());
    QVERIFY(locator.isCreated<GetWorkOrderTempStocksUseCase>());
    QVERIFY(locator.isCreated<UpdateWorkOrderTempStockUseCase>());
    QVERIFY(locator.isCreated<GetConvertedTempStocksUseCase>());
    QVERIFY(locator.isCreated<BulkUpdateTempStockUseCase>());
    // A second request returns the same instance, so the controller's state is shared by its
    // users.
    QCOMPARE(locator.get<WorkOrderTempStockController>(), controller);
}

void TestWorkOrderTempStockInjection::startUpRegistersTheModule()
{
    TestPreferences prefs;
    QCoro::waitFor(initializeDependencies());
    QVERIFY(sl().isRegistered<WorkOrderTempStockController>());
    QCOMPARE(sl().get<WorkOrderTempStockController>(), sl().get<WorkOrderTempStockController>());
    sl().reset(); // the API client must go before the application object
}

QTEST_MAIN(TestWorkOrderTempStockInjection)
#include "tst_work_order_temp_stocks_injection.moc"
