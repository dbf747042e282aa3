/*
 * Connects two form selects to other features' records: trades persons choose a work centre, users
 * a company. For each, recordLookup turns a list use case into a page loader, and
 * RecordLookupField::over joins it with one function for the text shown and one for the id stored.
 */
#include "features/route/record_lookups.h"

#include "core/utils/service_locator.h"
#include "features/company/domain/use_cases/company_use_cases.h"
#include "features/company/presentation/view_models/company_view_model.h"
#include "features/trades_person/presentation/forms/trades_person_form.h"
#include "features/users/presentation/forms/users_form.h"
#include "features/work_centre/domain/use_cases/work_centre_use_cases.h"
#include "features/work_centre/presentation/view_models/work_centre_view_model.h"

namespace {
// A centre without a description shows as empty text, though its id can still be chosen.
QString centreText(const WorkCentreViewModel &centre)
{
    return centre.description.value_or(QString());
}

QString centreId(const WorkCentreViewModel &centre)
{
    return centre.id;
}

QString companyText(const CompanyViewModel &company)
{
    return company.name;
}

QString companyId(const CompanyViewModel &company)
{
    return company.companyId;
}
} // namespace

void bindRecordLookups(ServiceLocator &sl)
{
    // Each form has a Lookups type of its own, so the two registrations stand side by side in the
    // locator.
    sl.registerLazySingleton<TradesPersonForm::Lookups>([](ServiceLocator &s) {
        return std::make_shared<TradesPersonForm::Lookups>(TradesPersonForm::Lookups{RecordLookupField::over(
            recordLookup<WorkCentreViewModel>(s.get<GetWorkCentresUseCase>()), &centreText, &centreId)});
    });
    sl.registerLazySingleton<UsersForm::Lookups>([](ServiceLocator &s) {
        return std::make_shared<UsersForm::Lookups>(UsersForm::Lookups{RecordLookupField::over(
            recordLookup<CompanyViewModel>(s.get<GetCompaniesUseCase>()), &companyText, &companyId)});
    });
}
