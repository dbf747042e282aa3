/*
 * The repository handed in is not stored, so nothing is kept.
 */
#include "features/work_orders/domain/use_cases/delete_work_order_use_case.h"

DeleteWorkOrderUseCase::DeleteWorkOrderUseCase(std::shared_ptr<WorkOrderRepository> /*repository*/) {}
