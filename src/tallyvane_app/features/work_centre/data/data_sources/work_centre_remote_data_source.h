#pragma once

#include "core/records/record_remote_data_source.h"
#include "features/work_centre/work_centre_record.h"

// The record calls plus the switch of a work centre's default flag.
class WorkCentreRemoteDatasource : public RecordRemoteDataSource<WorkCentreRecord>
{
public:
    virtual QCoro::Task<std::optional<WorkCentreModel>>
    updateToDefault(QString id, bool flag, CreateWorkCentreModel model, ViewContext context) = 0;
};
