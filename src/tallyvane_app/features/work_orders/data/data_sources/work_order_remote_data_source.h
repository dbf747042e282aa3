#pragma once

#include "core/records/record_remote_data_source.h"
#include "features/work_orders/work_order_record.h"

using WorkOrderRemoteDataSource = RecordLookupRemoteDataSource<WorkOrderRecord>;
