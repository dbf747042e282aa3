#pragma once

#include "features/work_order_temp_times/domain/entities/work_order_temp_time_fields.h"

struct WorkOrderTempTimeModel;

// A processing time in the domain: the record's fields as the service gave them.
struct WorkOrderTempTimeEntity : WorkOrderTempTimeFields
{
    static WorkOrderTempTimeEntity fromModel(const WorkOrderTempTimeModel &model);
    static WorkOrderTempTimeEntity fromModel(WorkOrderTempTimeModel &&model);
};
