/*
 * Implements the operator options' data source as an empty class that accepts the API client
 * without keeping it.
 */
#pragma once

#include "features/operator_option/data/data_sources/operator_option_remote_data_source.h"

#include <memory>

class ApiClient;

class OperatorOptionRemoteDataSourceImpl : public OperatorOptionRemoteDataSource
{
public:
    explicit OperatorOptionRemoteDataSourceImpl(std::shared_ptr<ApiClient>) {}
};
