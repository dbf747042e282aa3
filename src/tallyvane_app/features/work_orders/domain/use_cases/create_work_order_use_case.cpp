/*
 * Accepts a repository only to release it when construction ends.
 */
#include "features/work_orders/domain/use_cases/create_work_order_use_case.h"

CreateWorkOrderUseCase::CreateWorkOrderUseCase(std::shared_ptr<WorkOrderRepository> /*repository*/) {}
