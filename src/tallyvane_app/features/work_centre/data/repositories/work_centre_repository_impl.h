/*
 * Joins the shared record repository to the work-centre data source and adds the default switch,
 * the one call declared here; construction is left to the inherited constructors.
 */
#pragma once

#include "core/records/record_repository_impl.h"
#include "features/work_centre/data/data_sources/work_centre_remote_data_source.h"
#include "features/work_centre/domain/repositories/work_centre_repository.h"

class WorkCentreRepositoryImpl
    : public RecordRepositoryImpl<WorkCentreRecord, WorkCentreRepository, WorkCentreRemoteDatasource>
{
public:
    using RecordRepositoryImpl::RecordRepositoryImpl;

    QCoro::Task<std::optional<WorkCentreEntity>>
    updateToDefault(QString id, bool flag, CreateWorkCentreModel model, ViewContext context) override;
};
