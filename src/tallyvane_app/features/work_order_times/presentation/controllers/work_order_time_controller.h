#pragma once

#include "core/records/record_controller.h"
#include "features/work_order_times/domain/use_cases/work_order_time_use_cases.h"

// Pages and row actions of the work-order-times page, with the untitled toasts
// "Archived", "Unarchived" and "Deleted". Nothing is cached: every call goes to the
// service.
class WorkOrderTimeController : public RecordListController<WorkOrderTimeRecord>
{
public:
    // The update use case is taken with the others but the page never edits.
    WorkOrderTimeController(std::shared_ptr<GetWorkOrderTimesUseCase> getWorkOrderTimes,
                            std::shared_ptr<GetArchivedWorkOrderTimesUseCase> getArchived,
                            std::shared_ptr<UpdateWorkOrderTimeUseCase> update,
                            std::shared_ptr<DeleteWorkOrderTimeUseCase> deleteWorkOrderTime,
                            std::shared_ptr<ArchiveWorkOrderTimeUseCase> archive,
                            std::shared_ptr<UnarchiveWorkOrderTimeUseCase> unarchive);
};
