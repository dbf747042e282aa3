/*
 * Adds the default switch to the shared record data source, which takes the work-centre interface
 * as a template argument so that one object serves both the record calls and the switch.
 */
#pragma once

#include "core/records/record_remote_data_source_impl.h"
#include "features/work_centre/data/data_sources/work_centre_remote_data_source.h"

// The work centres under "/api/WorkCentres".
class WorkCentreRemoteDatasourceImpl
    : public RecordRemoteDataSourceImpl<WorkCentreRecord, WorkCentreRemoteDatasource>
{
public:
    explicit WorkCentreRemoteDatasourceImpl(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<std::optional<WorkCentreModel>> updateToDefault(QString id, bool flag, CreateWorkCentreModel model,
                                                                ViewContext context) override;
};
