/*
 * Takes the repository and lets its reference go on return.
 */
#include "features/work_orders/domain/use_cases/unarchive_work_order_use_case.h"

UnarchiveWorkOrderUseCase::UnarchiveWorkOrderUseCase(std::shared_ptr<WorkOrderRepository> /*repository*/) {}
