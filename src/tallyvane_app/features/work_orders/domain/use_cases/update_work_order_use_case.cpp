/*
 * Keeps no reference to the repository it is constructed with.
 */
#include "features/work_orders/domain/use_cases/update_work_order_use_case.h"

UpdateWorkOrderUseCase::UpdateWorkOrderUseCase(std::shared_ptr<WorkOrderRepository> /*repository*/) {}
