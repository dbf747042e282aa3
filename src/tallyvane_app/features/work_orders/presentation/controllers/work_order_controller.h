#pragma once

#include "features/work_orders/presentation/view_models/work_order_view_model.h"
#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <memory>

class GetWorkOrdersUseCase;
class GetArchivedWorkOrdersUseCase;
class DeleteWorkOrderUseCase;
class ArchiveWorkOrderUseCase;
class UnarchiveWorkOrderUseCase;
class UpdateWorkOrderUseCase;
class CreateWorkOrderUseCase;

// The work-order lookup behind the work-order selects.
class WorkOrderController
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

    // An empty page (total 0) when the service gave none; never throws for that.
    QCoro::Task<TLoadResult<WorkOrderViewModel>> loadMore(TLoadOptions options, ViewContext context);

private:
    std::shared_ptr<GetWorkOrdersUseCase> m_getWorkOrders;
};
