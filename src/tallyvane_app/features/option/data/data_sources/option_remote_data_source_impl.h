/*
 * Gives the options data source interface a concrete type, constructed from a shared ApiClient.
 */
#pragma once

#include "features/option/data/data_sources/option_remote_data_source.h"

#include <memory>

class ApiClient;

class OptionRemoteDatasourceImpl : public OptionRemoteDataSource
{
public:
    explicit OptionRemoteDatasourceImpl(std::shared_ptr<ApiClient>) {}
};
