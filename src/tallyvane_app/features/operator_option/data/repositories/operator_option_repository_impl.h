/*
 * Implements the operator options' repository as an empty class that accepts its data source but
 * does not hold on to it.
 */
#pragma once

#include "features/operator_option/data/data_sources/operator_option_remote_data_source.h"
#include "features/operator_option/domain/repositories/operator_option_repository.h"

#include <memory>

class OperatorOptionRepositoryImpl : public OperatorOptionRepository
{
public:
    explicit OperatorOptionRepositoryImpl(std::shared_ptr<OperatorOptionRemoteDataSource>) {}
};
