/*
 * Copies an entity into a row by position; name and code share a type, so swapping them would
 * still compile.
 */
#include "features/work_centre/presentation/view_models/work_centre_view_model.h"

#include "features/work_centre/domain/entities/work_centre_entity.h"

WorkCentreViewModel WorkCentreViewModel::fromEntity(const WorkCentreEntity &entity)
{
    return {entity.workCentreId, entity.name, entity.code, entity.description, entity.isDefault};
}
