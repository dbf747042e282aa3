#pragma once

#include "features/work_centre/data/models/create_work_centre_model.h"
#include "features/work_centre/data/models/update_work_centre_model.h"
#include "features/work_centre/data/models/work_centre_model.h"
#include "features/work_centre/domain/entities/work_centre_entity.h"
#include "features/work_centre/presentation/view_models/work_centre_view_model.h"

// The work-centre layers on the shared record road.
struct WorkCentreRecord
{
    using Model = WorkCentreModel;
    using Entity = WorkCentreEntity;
    using ViewModel = WorkCentreViewModel;
    using CreateRequest = CreateWorkCentreModel;
    using UpdateRequest = UpdateWorkCentreModel;
};
