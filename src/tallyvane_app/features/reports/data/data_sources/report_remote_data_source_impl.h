/*
 * A reports data source with no behaviour; the API client it is given is not kept.
 */
#pragma once

#include "features/reports/data/data_sources/report_remote_data_source.h"

#include <memory>

class ApiClient;

class ReportRemoteDataSourceImpl : public ReportRemoteDataSource
{
public:
    explicit ReportRemoteDataSourceImpl(std::shared_ptr<ApiClient>) {}
};
