/*
 * Owns the router together with the endpoint objects whose routes it holds, so both share one
 * lifetime. The endpoint types are only forward declared, which keeps their headers out of the
 * includers.
 */
#pragma once

#include "auth/password_check_queue.h"
#include "auth/sign_in_throttle.h"
#include "auth/token_service.h"
#include "core/router.h"
#include "storage/sql.h"

#include <memory>
#include <vector>

class AuthEndpoints;
class CurrentUserEndpoints;
class UsersEndpoints;
class RolesEndpoints;
class ArchivableResource;
class ProductEndpoints;
class WorkOrderEndpoints;
class WorkOrderTimeEndpoints;
class ProcessingTimeEndpoints;
class ProcessingStockEndpoints;
class RawTimeEndpoints;

// Every endpoint of the service, registered on one router.
class StandinApi
{
public:
    StandinApi(const Sql &sql, const TokenService &tokens, SignInThrottle &throttle,
               PasswordCheckQueue &passwordChecks);
    ~StandinApi();

    // The reference is valid only as long as this object lives.
    const Router &router() const { return m_router; }

private:
    // Declared first, so it is built before the endpoints register on it and destroyed after them.
    Router m_router;
    std::unique_ptr<AuthEndpoints> m_auth;
    std::unique_ptr<CurrentUserEndpoints> m_currentUser;
    std::unique_ptr<UsersEndpoints> m_users;
    std::unique_ptr<RolesEndpoints> m_roles;
    // Filled in a fixed order that the constructor indexes into.
    std::vector<std::unique_ptr<ArchivableResource>> m_references;
    std::unique_ptr<ProductEndpoints> m_products;
    std::unique_ptr<WorkOrderEndpoints> m_workOrders;
    std::unique_ptr<WorkOrderTimeEndpoints> m_workOrderTimes;
    std::unique_ptr<ProcessingTimeEndpoints> m_processingTimes;
    std::unique_ptr<ProcessingStockEndpoints> m_processingStocks;
    std::unique_ptr<RawTimeEndpoints> m_rawTimes;
};
