#pragma once

#include "core/records/record_use_cases.h"
#include "features/work_orders/domain/repositories/work_order_repository.h"

// The client never changes work orders: only the lookup has an operation, the others
// are registered with the feature.
using GetWorkOrdersUseCase = GetRecordsUseCase<WorkOrderRecord, RecordList::active>;
using GetArchivedWorkOrdersUseCase = RecordRegisteredUseCase<WorkOrderRecord, RecordOperation::getArchived>;
using CreateWorkOrderUseCase = RecordRegisteredUseCase<WorkOrderRecord, RecordOperation::create>;
using UpdateWorkOrderUseCase = RecordRegisteredUseCase<WorkOrderRecord, RecordOperation::update>;
using DeleteWorkOrderUseCase = RecordRegisteredUseCase<WorkOrderRecord, RecordOperation::remove>;
using ArchiveWorkOrderUseCase = RecordRegisteredUseCase<WorkOrderRecord, RecordOperation::archive>;
using UnarchiveWorkOrderUseCase = RecordRegisteredUseCase<WorkOrderRecord, RecordOperation::unarchive>;
