/*
 * Asks the local data source for the role on every call and keeps nothing itself, so the route can
 * differ from one sign-in to the next.
 */
#include "features/authentication/presentation/services/company_route.h"

#include "core/enums/user_role.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "injection_container.h"

QString companyRoute()
{
    const UserRole role = sl().get<AuthenticationLocalDataSource>()->role();
    return role == UserRole::superUser ? QStringLiteral("/companies") : QStringLiteral("/company");
}
