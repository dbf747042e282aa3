#pragma once

#include "features/work_order_times/data/models/work_order_time_model.h"
#include "features/work_order_times/domain/entities/work_order_time_entity.h"
#include "features/work_order_times/presentation/view_models/work_order_time_view_model.h"

// The work-order-time layers on the shared record road: a list whose rows are
// archived, restored and deleted; records are created by the processing flows.
struct WorkOrderTimeRecord
{
    using Model = WorkOrderTimeModel;
    using Entity = WorkOrderTimeEntity;
    using ViewModel = WorkOrderTimeViewModel;
};
