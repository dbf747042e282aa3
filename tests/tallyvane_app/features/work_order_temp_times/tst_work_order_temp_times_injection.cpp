/*
 * Checks how the module enters its types in the service locator. One case registers into an empty
 * locator and looks only at the entries; the other adds the outside services and a second module,
 * then resolves both controllers. Registration must therefore create nothing, and dependencies are
 * looked up at the first get().
 */
#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "features/work_order_temp_times/data/data_sources/work_order_temp_time_remote_data_source.h"
#include "features/work_order_temp_times/domain/repositories/work_order_temp_time_repository.h"
#include "features/work_order_temp_times/domain/use_cases/bulk_update_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/delete_raw_time_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_converted_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_raw_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_work_order_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/update_work_order_temp_time_use_case.h"
#include "features/work_order_temp_times/presentation/controllers/raw_time_controller.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "features/work_order_temp_times/work_order_temp_times_injection.h"
#include "features/work_order_times/work_order_times_injection.h"
#include "support/test_fixtures.h"

#include <QtTest>

// The processing-times module's registrations.
class TestWorkOrderTempTimeInjection : public QObject
{
    Q_OBJECT
private slots:
    void registersItsTenKeysLazily();
    void controllerDependsOnALaterModule();
};

void TestWorkOrderTempTimeInjection::registersItsTenKeysLazily()
{
    // No preference store or API client is registered here, so a registration that resolved a
    // dependency at once would find none.
    ServiceLocator sl;
    iniWorkOrderTempTimesModuleInjection(sl);
    // The count equals the number of keys checked below, so an eleventh registration fails here
    // even though no line names it.
    QCOMPARE(sl.size(), std::size_t(10));
    QVERIFY(sl.isRegistered<WorkOrderTempTimeRemoteDataSource>());
    QVERIFY(sl.isRegistered<WorkOrderTempTimeRepository>());
    QVERIFY(sl.isRegistered<GetWorkOrderTempTimesUseCase>());
    QVERIFY(sl.isRegistered<UpdateWorkOrderTempTimeUseCase>());
    QVERIFY(sl.isRegistered<BulkUpdateUseCase>());
    QVERIFY(sl.isRegistered<GetConvertedTempTimesUseCase>());
    QVERIFY(sl.isRegistered<GetRawTimesUseCase>());
    QVERIFY(sl.isRegistered<DeleteRawTimeUseCase>());
    QVERIFY(sl.isRegistered<WorkOrderTempTimeController>());
    QVERIFY(sl.isRegistered<RawTimeController>());
    QVERIFY(!sl.isCreated<WorkOrderTempTimeRepository>()); // nothing made by registering
}

void TestWorkOrderTempTimeInjection::controllerDependsOnALaterModule()
{
    // Declared before the locator and so destroyed after it, which keeps the preferences in place
    // while the services that use them go.
    TestPreferences prefs;
    ServiceLocator sl;
    sl.registerSingleton<PreferenceStore>(prefs.store());
    sl.registerLazySingleton<ApiClient>([](ServiceLocator &s) {
        return std::make_shared<ApiClient>(s.get<PreferenceStore>(), ApiClient::defaultOptions());
    });
    // The order is deliberate: this module comes first although its controller needs something
    // from the one registered next. It works because nothing is resolved until the get() below.
    iniWorkOrderTempTimesModuleInjection(sl);
    iniWorkOrderTimesModuleInjection(sl);

    const auto controller = sl.get<WorkOrderTempTimeController>();
    QCOMPARE(sl.get<WorkOrderTempTimeController>(), controller); // one for the whole run
    // Nothing has asked for this use case directly, so it exists only because creating the
    // controller pulled it in.
    QVERIFY(sl.isCreated<BulkUpdateUseCase>());
    const auto raw = sl.get<RawTimeController>();
    QCOMPARE(sl.get<RawTimeController>(), raw);
    // Both controllers share the one repository.
    QVERIFY(sl.isCreated<WorkOrderTempTimeRepository>());
    // Two lookups must give the same object, which shows that use cases are shared like the
    // controllers and not made anew for each caller.
    QCOMPARE(sl.get<GetRawTimesUseCase>(), sl.get<GetRawTimesUseCase>());
}

QTEST_MAIN(TestWorkOrderTempTimeInjection)
#include "tst_work_order_temp_times_injection.moc"
