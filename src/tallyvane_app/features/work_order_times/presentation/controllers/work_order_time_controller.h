#pragma once

#include "features/work_order_times/presentation/view_models/work_order_time_view_model.h"
#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <memory>

class GetWorkOrderTimesUseCase;
class GetArchivedWorkOrderTimesUseCase;
class UpdateWorkOrderTimeUseCase;
class DeleteWorkOrderTimeUseCase;
class ArchiveWorkOrderTimeUseCase;
class UnarchiveWorkOrderTimeUseCase;

// Pages and row actions of the work-order-times page. Nothing is cached: every call
// goes to the service.
class WorkOrderTimeController
{
public:
    // The update use case is taken with the others but the page never edits.
    WorkOrderTimeController(std::shared_ptr<GetWorkOrderTimesUseCase> getWorkOrderTimes,
                            std::shared_ptr<GetArchivedWorkOrderTimesUseCase> getArchived,
                            std::shared_ptr<UpdateWorkOrderTimeUseCase> update,
                            std::shared_ptr<DeleteWorkOrderTimeUseCase> deleteWorkOrderTime,
                            std::shared_ptr<ArchiveWorkOrderTimeUseCase> archive,
                            std::shared_ptr<UnarchiveWorkOrderTimeUseCase> unarchive);

    // An empty page (total 0) when the service gave none.
    QCoro::Task<TLoadResult<WorkOrderTimeViewModel>> loadMore(TLoadOptions options, ViewContext context);
    QCoro::Task<TLoadResult<WorkOrderTimeViewModel>> loadMoreArchived(TLoadOptions options, ViewContext context);

    // True after the service did it, with a success toast; false otherwise, and for
    // an empty id, which is never sent (it would address the whole collection).
    QCoro::Task<bool> archive(QString id, ViewContext context);
    QCoro::Task<bool> unarchive(QString id, ViewContext context);
    // The row action "delete" (a reserved word in C++).
    QCoro::Task<bool> remove(QString id, ViewContext context);

private:
    std::shared_ptr<GetWorkOrderTimesUseCase> m_getWorkOrderTimes;
    std::shared_ptr<GetArchivedWorkOrderTimesUseCase> m_getArchived;
    std::shared_ptr<DeleteWorkOrderTimeUseCase> m_delete;
    std::shared_ptr<ArchiveWorkOrderTimeUseCase> m_archive;
    std::shared_ptr<UnarchiveWorkOrderTimeUseCase> m_unarchive;
};
