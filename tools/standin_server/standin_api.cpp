/*
 * Builds the endpoint groups over one shared Sql and has each of them put its routes on the single
 * router. The reference data differs: five definitions feed the same generic ArchivableResource,
 * and two of those resources then get one extra registration each. These two are found by position
 * in the list, so the order of the definitions is part of the contract.
 */
#include "standin_api.h"

#include "auth/auth_endpoints.h"
#include "processing/processing_stock_endpoints.h"
#include "processing/processing_time_endpoints.h"
#include "processing/raw_time_endpoints.h"
#include "products/product_endpoints.h"
#include "reference/archivable_resource.h"
#include "reference/classification_resource.h"
#include "reference/company_resource.h"
#include "reference/reader_resource.h"
#include "reference/trades_person_resource.h"
#include "reference/work_centre_resource.h"
#include "users/current_user_endpoints.h"
#include "users/roles_endpoints.h"
#include "users/users_endpoints.h"
#include "work_orders/work_order_endpoints.h"
#include "work_orders/work_order_time_endpoints.h"

StandinApi::StandinApi(const Sql &sql, const TokenService &tokens, SignInThrottle &throttle,
                       PasswordCheckQueue &passwordChecks)
    : m_auth(std::make_unique<AuthEndpoints>(sql, tokens, throttle, passwordChecks)),
      m_currentUser(std::make_unique<CurrentUserEndpoints>(sql)),
      m_users(std::make_unique<UsersEndpoints>(sql, passwordChecks)),
      m_roles(std::make_unique<RolesEndpoints>(sql)),
      m_products(std::make_unique<ProductEndpoints>(sql)),
      m_workOrders(std::make_unique<WorkOrderEndpoints>(sql)),
      m_workOrderTimes(std::make_unique<WorkOrderTimeEndpoints>(sql)),
      m_processingTimes(std::make_unique<ProcessingTimeEndpoints>(sql)),
      m_processingStocks(std::make_unique<ProcessingStockEndpoints>(sql)),
      m_rawTimes(std::make_unique<RawTimeEndpoints>(sql))
{
    m_auth->registerRoutes(m_router);
    m_currentUser->registerRoutes(m_router);
    m_users->registerRoutes(m_router);
    m_roles->registerRoutes(m_router);

    // The elements of a braced list are const, so the loop takes each definition by value and
    // moves from that copy.
    for (ResourceDefinition definition :
         {ClassificationResource::definition(sql), WorkCentreResource::definition(sql),
          TradesPersonResource::definition(sql), ReaderResource::definition(sql),
          CompanyResource::definition(sql)}) {
        m_references.push_back(std::make_unique<ArchivableResource>(sql, std::move(definition)));
        m_references.back()->registerRoutes(m_router);
    }
    // Positions count from 0 in the list above: 1 is the work centre and 4 the company. A shorter
    // list makes at() throw, but a reordered one would bind the wrong resource without any error.
    WorkCentreResource::registerSetDefault(m_router, sql, *m_references.at(1));
    CompanyResource::registerGet(m_router, *m_references.at(4));

    m_products->registerRoutes(m_router);
    m_workOrders->registerRoutes(m_router);
    m_workOrderTimes->registerRoutes(m_router);
    m_processingTimes->registerRoutes(m_router);
    m_processingStocks->registerRoutes(m_router);
    m_rawTimes->registerRoutes(m_router);
}

// Defined here, where the endpoint types are complete; unique_ptr cannot delete a type that is
// only forward declared.
StandinApi::~StandinApi() = default;
