#pragma once

#include "core/records/record_controller.h"
#include "features/work_orders/domain/use_cases/work_order_use_cases.h"

// The work-order lookup behind the work-order selects.
class WorkOrderController : public RecordLookupController<WorkOrderRecord>
{
public:
    // Work orders are only looked up: of the use cases only the first is kept.
    WorkOrderController(std::shared_ptr<GetWorkOrdersUseCase> getWorkOrders,
                        std::shared_ptr<GetArchivedWorkOrdersUseCase> getArchived,
                        std::shared_ptr<DeleteWorkOrderUseCase> deleteWorkOrder,
                        std::shared_ptr<ArchiveWorkOrderUseCase> archive,
                        std::shared_ptr<UnarchiveWorkOrderUseCase> unarchive,
                        std::shared_ptr<UpdateWorkOrderUseCase> update,
                        std::shared_ptr<CreateWorkOrderUseCase> create);
};
