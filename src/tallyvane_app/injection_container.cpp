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

// What the shell binds across features.
#include "features/processing/presentation/view_models/processing_filter_choices.h"
#include "features/trades_person/domain/use_cases/trade_person_use_cases.h"
#include "features/trades_person/presentation/view_models/trades_person_view_model.h"
#include "features/work_centre/domain/use_cases/work_centre_use_cases.h"
#include "features/work_centre/presentation/view_models/work_centre_view_model.h"
#include "features/work_orders/domain/use_cases/work_order_use_cases.h"
#include "features/work_orders/presentation/view_models/work_order_view_model.h"

namespace {
// The processing filter rows: work centres by code, work orders and trades persons by number.
ProcessingFilterChoice centreChoice(const WorkCentreViewModel &centre)
{
    return {centre.code, ProcessingFilterChoices::joined({centre.code, centre.description.value_or(QString())},
                                                         QStringLiteral(" - "))};
}

ProcessingFilterChoice orderChoice(const WorkOrderViewModel &order)
{
    return {order.number, order.filterLabel()};
}

ProcessingFilterChoice personChoice(const TradesPersonViewModel &person)
{
    const QString name = ProcessingFilterChoices::joined({person.firstName, person.lastName}, QStringLiteral(" "));
    return {person.number, ProcessingFilterChoices::joined({person.number, name}, QStringLiteral(" - "))};
}

void registerProcessingFilterSources(ServiceLocator &locator)
{
    locator.registerLazySingleton<ProcessingFilterSources>([](ServiceLocator &s) {
        auto centres = s.get<GetWorkCentresUseCase>();
        auto orders = s.get<GetWorkOrdersUseCase>();
        auto persons = s.get<GetTradePersonsUseCase>();
        return std::make_shared<ProcessingFilterSources>(ProcessingFilterSources{
            [centres](ViewContext c) { return ProcessingFilterChoices::over(centres, c, &centreChoice); },
            [orders](ViewContext c) { return ProcessingFilterChoices::over(orders, c, &orderChoice); },
            [persons](ViewContext c) { return ProcessingFilterChoices::over(persons, c, &personChoice); },
        });
    });
}
} // namespace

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
    registerProcessingFilterSources(locator);

    co_return;
}
