/*
 * Builds the shared list controller from five of the six use cases passed in, together with the
 * toast texts. The update use case has no parameter name and is dropped when the constructor
 * returns.
 */
#include "features/work_order_times/presentation/controllers/work_order_time_controller.h"

// Both braced lists are matched by position, and their orders differ: the use cases run delete,
// archive, unarchive, the texts archived, unarchived, deleted. The texts are all strings, so
// swapping two would still compile and show the wrong toast.
WorkOrderTimeController::WorkOrderTimeController(std::shared_ptr<GetWorkOrderTimesUseCase> getWorkOrderTimes,
                                                 std::shared_ptr<GetArchivedWorkOrderTimesUseCase> getArchived,
                                                 std::shared_ptr<UpdateWorkOrderTimeUseCase> /*update*/,
                                                 std::shared_ptr<DeleteWorkOrderTimeUseCase> deleteWorkOrderTime,
                                                 std::shared_ptr<ArchiveWorkOrderTimeUseCase> archive,
                                                 std::shared_ptr<UnarchiveWorkOrderTimeUseCase> unarchive)
    : RecordListController(
        {std::move(getWorkOrderTimes), std::move(getArchived), std::move(deleteWorkOrderTime), std::move(archive),
         std::move(unarchive)},
        {QStringLiteral("Archived"), QStringLiteral("Unarchived"), QStringLiteral("Deleted"), std::nullopt})
{
}
