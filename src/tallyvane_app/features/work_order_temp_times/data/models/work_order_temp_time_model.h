#pragma once

#include "core/utils/json.h"
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_fields.h"

// A processing time as the service sends it. Never sent back, so it has no writer.
struct WorkOrderTempTimeModel : WorkOrderTempTimeFields
{
    // Absent or null keys take their defaults; a value of the wrong type throws JsonError.
    static WorkOrderTempTimeModel fromJson(const Json &json);
};
