#include "features/classification/domain/entities/classification_entity.h"

#include "features/classification/data/models/classification_model.h"

ClassificationEntity ClassificationEntity::fromModel(const ClassificationModel &model)
{
    // Values go in by position, so the order must match the entity's fields.
    return {model.classificationId, model.code, model.description};
}
