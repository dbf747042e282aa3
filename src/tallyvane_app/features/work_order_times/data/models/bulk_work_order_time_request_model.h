#pragma once

#include "features/work_order_times/data/models/work_order_time_request_model.h"

#include <QList>

// Many work-order times to create in one request.
struct BulkWorkOrderTimeRequestModel
{
    QList<WorkOrderTimeRequestModel> items;

    // {"items": [each request, in list order]}
    Json toJson() const;
};
