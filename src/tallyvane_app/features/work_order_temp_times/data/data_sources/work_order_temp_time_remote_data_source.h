#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/work_order_temp_times/data/models/raw_time_model.h"
#include "features/work_order_temp_times/data/models/update_work_order_temp_time_request_model.h"
#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"
#include "qo_widgets/base/view_context.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

// The processing-time and raw-time calls. Nothing here catches: a failed request
// (the API client has shown its toast already) or a malformed reply throws.
class WorkOrderTempTimeRemoteDataSource
{
public:
    virtual ~WorkOrderTempTimeRemoteDataSource() = default;

    virtual QCoro::Task<PaginatedResult<WorkOrderTempTimeModel>>
    getWorkOrderTempTimes(WorkOrderTempTimeSearchRequest request, ViewContext context) = 0;
    virtual QCoro::Task<PaginatedResult<WorkOrderTempTimeModel>>
    getConvertedTempTimes(WorkOrderTempTimeSearchRequest request, ViewContext context) = 0;
    virtual QCoro::Task<WorkOrderTempTimeModel> update(QString id, UpdateWorkOrderTempTimeRequestModel request,
                                                       ViewContext context) = 0;
    // True when the service marked the records sent (or there was nothing to mark);
    // false when the request failed.
    virtual QCoro::Task<bool> bulkUpdate(QStringList tempTimeIds, ViewContext context) = 0;

    virtual QCoro::Task<PaginatedResult<RawTimeModel>> getRawTimes(SearchRequest request, ViewContext context) = 0;
    // Throws when the service did not delete the scan.
    virtual QCoro::Task<> deleteRawTime(QString id, ViewContext context) = 0;
};
