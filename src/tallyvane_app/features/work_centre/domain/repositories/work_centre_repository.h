/*
 * Extends the shared record repository with the default switch, which yields the stored entity or
 * none.
 */
#pragma once

#include "core/records/record_repository.h"
#include "features/work_centre/work_centre_record.h"

class WorkCentreRepository : public RecordRepository<WorkCentreRecord>
{
public:
    virtual QCoro::Task<std::optional<WorkCentreEntity>>
    updateToDefault(QString id, bool flag, CreateWorkCentreModel model, ViewContext context) = 0;
};
