#pragma once

#include "features/classification/data/models/classification_model.h"
#include "features/classification/data/models/create_classification_model.h"
#include "features/classification/data/models/update_classification_model.h"
#include "features/classification/domain/entities/classification_entity.h"
#include "features/classification/presentation/view_models/classification_view_model.h"

// The activity-type layers on the shared record road.
struct ClassificationRecord
{
    using Model = ClassificationModel;
    using Entity = ClassificationEntity;
    using ViewModel = ClassificationViewModel;
    using CreateRequest = CreateClassificationModel;
    using UpdateRequest = UpdateClassificationModel;
};
