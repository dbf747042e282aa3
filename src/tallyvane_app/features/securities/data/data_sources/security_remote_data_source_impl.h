/*
 * Meets the securities data source interface with a constructor that discards its ApiClient
 * pointer.
 */
#pragma once

#include "features/securities/data/data_sources/security_remote_data_source.h"

#include <memory>

class ApiClient;

class SecurityRemoteDataSourceImpl : public SecurityRemoteDataSource
{
public:
    explicit SecurityRemoteDataSourceImpl(std::shared_ptr<ApiClient>) {}
};
