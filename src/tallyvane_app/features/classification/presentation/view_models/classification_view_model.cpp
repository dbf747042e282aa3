/*
 * Copies an entity into a view model by position, so the field orders must agree.
 */
#include "features/classification/presentation/view_models/classification_view_model.h"

#include "features/classification/domain/entities/classification_entity.h"

ClassificationViewModel ClassificationViewModel::fromEntity(const ClassificationEntity &entity)
{
    return {entity.id, entity.code, entity.description};
}
