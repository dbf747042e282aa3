#include "injection_container.h"

#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "features/authentication/auth_injection.h"
#include "features/classification/classification_injection.h"
#include "features/company/company_injection.h"
#include "features/trade_person/trade_person_injection.h"
#include "features/reader/reader_injection.h"
#include "features/work_centre/work_centre_injection.h"

// Feature module headers: one line each, in the order of the calls below.
#include "features/work_orders/work_order_injection.h"
#include "features/users/users_injection.h"
#include "features/products/product_injection.h"

#include "features/work_order_temp_times/work_order_temp_time_injection.h"

#include "features/work_order_temp_stocks/work_order_temp_stock_injection.h"

#include "features/work_order_times/work_order_time_injection.h"

ServiceLocator &sl()
{
    static ServiceLocator locator;
    return locator;
}

QCoro::Task<> initializeDependencies()
{
    ServiceLocator &locator = sl();
    locator.registerSingleton<PreferenceStore>(PreferenceStore::instance());
    locator.registerLazySingleton<ApiClient>([](ServiceLocator &s) {
        return std::make_shared<ApiClient>(s.get<PreferenceStore>(), ApiClient::defaultOptions());
    });

    // The feature modules, in this fixed order. A factory may depend on a key that a
    // later module registers: nothing is looked up until every module has run.
    authenticationModule(locator);

    // activity types
    iniClassificationModuleInjection(locator);

    // companies
    initCompanyModuleInjection(locator);

    // options

    // trades persons
    iniTradesPersonModuleInjection(locator);

    // operators

    // operator options

    // operator trades persons

    // operator work centres

    // readers
    iniReaderModuleInjection(locator);

    // reader readings

    // work centres
    iniWorkCentreModuleInjection(locator);

    // work orders
    iniWorkOrderModuleInjection(locator);

    // securities

    // users
    initUsersModuleInjection(locator);

    // products
    initProductModuleInjection(locator);

    // reports

    // processing times
    iniWorkOrderTempTimesModuleInjection(locator);

    // processing stocks
    iniWorkOrderTempStocksModuleInjection(locator);

    // work-order times
    iniWorkOrderTimesModuleInjection(locator);

    co_return;
}
