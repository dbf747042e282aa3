/*
 * Makes entities from wire models by assigning the field set both inherit, either copied or moved.
 */
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_entity.h"

#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"

WorkOrderTempTimeEntity WorkOrderTempTimeEntity::fromModel(const WorkOrderTempTimeModel &model)
{
    WorkOrderTempTimeEntity out;
    // Model and entity are siblings, so the assignment goes through their common base. A field
    // added there is carried over without a change here.
    static_cast<WorkOrderTempTimeFields &>(out) = model;
    return out;
}

WorkOrderTempTimeEntity WorkOrderTempTimeEntity::fromModel(WorkOrderTempTimeModel &&model)
{
    WorkOrderTempTimeEntity out;
    static_cast<WorkOrderTempTimeFields &>(out) = std::move(model);
    return out;
}
