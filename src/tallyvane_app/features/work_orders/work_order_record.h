#pragma once

#include "features/work_orders/data/models/work_order_model.h"
#include "features/work_orders/domain/entities/work_order_entity.h"
#include "features/work_orders/presentation/view_models/work_order_view_model.h"

// The work-order layers on the shared record road: a lookup, never written.
struct WorkOrderRecord
{
    using Model = WorkOrderModel;
    using Entity = WorkOrderEntity;
    using ViewModel = WorkOrderViewModel;
};
