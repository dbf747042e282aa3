#include "injection_container.h"

#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "features/authentication/authentication_injection.h"
#include "features/classification/classification_injection.h"
#include "features/company/company_injection.h"
#include "features/reader/reader_injection.h"
#include "features/trades_person/trades_person_injection.h"
#include "features/work_centre/work_centre_injection.h"

// Feature module headers: one line each, in the order of the calls below.
#include "features/operator/operator_injection.h"
#include "features/operator_option/operator_option_injection.h"
#include "features/operator_trades_person/operator_trades_person_injection.h"
#include "features/operator_work_centre/operator_work_centre_injection.h"
#include "features/option/option_injection.h"
#include "features/products/products_injection.h"
#include "features/reader_reading/reader_reading_injection.h"
#include "features/reports/reports_injection.h"
#include "features/securities/securities_injection.h"
#include "features/users/users_injection.h"
#include "features/work_orders/work_orders_injection.h"

#include "features/work_order_temp_times/work_order_temp_times_injection.h"

#include "features/work_order_temp_stocks/work_order_temp_stocks_injection.h"

#include "features/work_order_times/work_order_times_injection.h"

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

    // The feature modules, in this fixed order: authentication, activity types, companies,
    // options, trades persons, operators, operator options, operator trades persons, operator
    // work centres, readers, reader readings, work centres, work orders, securities, users,
    // products, reports, processing times, processing stocks, work-order times. A new module's
    // call goes at its place in that order. A factory may depend on a key that a later
    // module registers: nothing is looked up until every module has run.
    authenticationModule(locator);
    iniClassificationModuleInjection(locator);
    initCompanyModuleInjection(locator);
    iniOptionModuleInjection(locator);
    iniTradesPersonModuleInjection(locator);
    iniOperatorModuleInjection(locator);
    iniOperatorOptionModuleInjection(locator);
    iniOperatorTradesPersonModuleInjection(locator);
    iniOperatorWorkCentreModuleInjection(locator);
    iniReaderModuleInjection(locator);
    iniReaderReadingModuleInjection(locator);
    iniWorkCentreModuleInjection(locator);
    iniWorkOrderModuleInjection(locator);
    iniSecurityModuleInjection(locator);
    initUsersModuleInjection(locator);
    initProductModuleInjection(locator);
    iniReportsModuleInjection(locator);
    iniWorkOrderTempTimesModuleInjection(locator);
    iniWorkOrderTempStocksModuleInjection(locator);
    iniWorkOrderTimesModuleInjection(locator);

    co_return;
}
