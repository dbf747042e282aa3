/*
 * Implements the operator trades persons' data source as an empty class that accepts the API
 * client without keeping it.
 */
#pragma once

#include "features/operator_trades_person/data/data_sources/operator_trades_person_remote_data_source.h"

#include <memory>

class ApiClient;

class OperatorTradesPersonRemoteDataSourceImpl : public OperatorTradesPersonRemoteDataSource
{
public:
    explicit OperatorTradesPersonRemoteDataSourceImpl(std::shared_ptr<ApiClient>) {}
};
