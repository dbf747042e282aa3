/*
 * Copies a model into an entity by position, so the order here must follow the entity's fields.
 */
#include "features/work_centre/domain/entities/work_centre_entity.h"

#include "features/work_centre/data/models/work_centre_model.h"

WorkCentreEntity WorkCentreEntity::fromModel(const WorkCentreModel &model)
{
    return {model.workCentreId, model.name, model.code, model.description, model.isDefault};
}
