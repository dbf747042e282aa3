#pragma once

#include "core/records/record_use_cases.h"
#include "features/work_order_times/domain/repositories/work_order_time_repository.h"
#include "features/work_order_times/domain/use_cases/bulk_create_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/create_work_order_time_use_case.h"

using GetWorkOrderTimesUseCase = GetRecordsUseCase<WorkOrderTimeRecord, RecordList::active>;
using GetArchivedWorkOrderTimesUseCase = GetRecordsUseCase<WorkOrderTimeRecord, RecordList::archived>;
using DeleteWorkOrderTimeUseCase = RecordTextActionUseCase<WorkOrderTimeRecord, RecordTextAction::remove>;
using ArchiveWorkOrderTimeUseCase = RecordTextActionUseCase<WorkOrderTimeRecord, RecordTextAction::archive>;
using UnarchiveWorkOrderTimeUseCase = UnarchiveRecordUseCase<WorkOrderTimeRecord>;
// Registered with the feature; the client never edits a work-order time.
using UpdateWorkOrderTimeUseCase = RecordRegisteredUseCase<WorkOrderTimeRecord, RecordOperation::update>;
