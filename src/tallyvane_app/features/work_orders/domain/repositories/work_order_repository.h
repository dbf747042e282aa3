#pragma once

#include "core/records/record_repository.h"
#include "features/work_orders/work_order_record.h"

using WorkOrderRepository = RecordLookupRepository<WorkOrderRecord>;
