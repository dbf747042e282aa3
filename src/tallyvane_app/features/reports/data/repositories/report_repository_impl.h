/*
 * A reports repository with no behaviour; it accepts the data source but does not store it.
 */
#pragma once

#include "features/reports/data/data_sources/report_remote_data_source.h"
#include "features/reports/domain/repositories/report_repository.h"

#include <memory>

class ReportRepositoryImpl : public ReportRepository
{
public:
    explicit ReportRepositoryImpl(std::shared_ptr<ReportRemoteDataSource>) {}
};
