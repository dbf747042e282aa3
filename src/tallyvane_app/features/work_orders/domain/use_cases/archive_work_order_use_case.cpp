/*
 * Takes the work-order repository and drops it: the object holds nothing.
 */
#include "features/work_orders/domain/use_cases/archive_work_order_use_case.h"

ArchiveWorkOrderUseCase::ArchiveWorkOrderUseCase(std::shared_ptr<WorkOrderRepository> /*repository*/) {}
