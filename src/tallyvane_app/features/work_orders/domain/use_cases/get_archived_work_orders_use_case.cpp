/*
 * Takes the repository without keeping it; no archived lookup runs here.
 */
#include "features/work_orders/domain/use_cases/get_archived_work_orders_use_case.h"

GetArchivedWorkOrdersUseCase::GetArchivedWorkOrdersUseCase(std::shared_ptr<WorkOrderRepository> /*repository*/) {}
