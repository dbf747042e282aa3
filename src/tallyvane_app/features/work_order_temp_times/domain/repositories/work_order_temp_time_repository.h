/*
 * The contract between the use cases and the data layer for processing times and raw scans. The
 * use cases hold it by shared_ptr and pass their arguments straight through, and an implementation
 * answers with domain entities in QCoro tasks. Parameters are taken by value so that a coroutine
 * can keep them in its frame across a suspension.
 */
#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/work_order_temp_times/data/models/update_work_order_temp_time_request_model.h"
#include "features/work_order_temp_times/domain/entities/raw_time_entity.h"
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_entity.h"
#include "qo_widgets/base/view_context.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// Processing times and raw times. Failures travel up as errors; nothing is caught.
class WorkOrderTempTimeRepository
{
public:
    // Lets an implementation be destroyed through a pointer to this base.
    virtual ~WorkOrderTempTimeRepository() = default;

    virtual QCoro::Task<PaginatedResult<WorkOrderTempTimeEntity>>
    getWorkOrderTempTimes(WorkOrderTempTimeSearchRequest request, ViewContext context) = 0;
    virtual QCoro::Task<PaginatedResult<WorkOrderTempTimeEntity>>
    getConvertedTempTimes(WorkOrderTempTimeSearchRequest request, ViewContext context) = 0;
    // The updated record; a failed request throws rather than answering nothing.
    virtual QCoro::Task<std::optional<WorkOrderTempTimeEntity>>
    update(QString id, UpdateWorkOrderTempTimeRequestModel request, ViewContext context) = 0;
    // False means the service did not mark the records, as distinct from a failure, which throws.
    virtual QCoro::Task<bool> bulkUpdate(QStringList tempTimeIds, ViewContext context) = 0;

    virtual QCoro::Task<PaginatedResult<RawTimeEntity>> getRawTimes(SearchRequest request,
                                                                    ViewContext context) = 0;
    // Carries no value: completing means deleted, and a refusal throws.
    virtual QCoro::Task<> deleteRawTime(QString id, ViewContext context) = 0;
};
