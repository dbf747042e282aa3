/*
 * Hands the lookup use case to the base controller and lets the other six go when the constructor
 * returns.
 */
#include "features/work_orders/presentation/controllers/work_order_controller.h"

// The injection file lists the use cases in this same order, so a change here has to be made there
// too.
WorkOrderController::WorkOrderController(std::shared_ptr<GetWorkOrdersUseCase> getWorkOrders,
                                         std::shared_ptr<GetArchivedWorkOrdersUseCase>,
                                         std::shared_ptr<DeleteWorkOrderUseCase>,
                                         std::shared_ptr<ArchiveWorkOrderUseCase>,
                                         std::shared_ptr<UnarchiveWorkOrderUseCase>,
                                         std::shared_ptr<UpdateWorkOrderUseCase>,
                                         std::shared_ptr<CreateWorkOrderUseCase>)
    : RecordLookupController(std::move(getWorkOrders))
{
}
