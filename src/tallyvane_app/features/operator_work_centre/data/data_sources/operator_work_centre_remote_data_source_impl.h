/*
 * Gives the work centre data source interface a concrete type, constructed from a shared ApiClient
 * that it does not retain.
 */
#pragma once

#include "features/operator_work_centre/data/data_sources/operator_work_centre_remote_data_source.h"

#include <memory>

class ApiClient;

class OperatorWorkCentreRemoteDataSourceImpl : public OperatorWorkCentreRemoteDataSource
{
public:
    explicit OperatorWorkCentreRemoteDataSourceImpl(std::shared_ptr<ApiClient>) {}
};
