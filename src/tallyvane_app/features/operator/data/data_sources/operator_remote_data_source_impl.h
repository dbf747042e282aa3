/*
 * Implements the operators' data source as an empty class that accepts the API client without
 * keeping it.
 */
#pragma once

#include "features/operator/data/data_sources/operator_remote_data_source.h"

#include <memory>

class ApiClient;

class OperatorRemoteDataSourceImpl : public OperatorRemoteDataSource
{
public:
    explicit OperatorRemoteDataSourceImpl(std::shared_ptr<ApiClient>) {}
};
