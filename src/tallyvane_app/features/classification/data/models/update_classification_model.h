#pragma once

#include "features/classification/data/models/create_classification_model.h"

// The body of an activity-type update, written like the creation's.
struct UpdateClassificationModel : CreateClassificationModel
{};
