/*
 * Implements the operators' repository as an empty class that accepts its data source but does not
 * hold on to it.
 */
#pragma once

#include "features/operator/data/data_sources/operator_remote_data_source.h"
#include "features/operator/domain/repositories/operator_repository.h"

#include <memory>

class OperatorRepositoryImpl : public OperatorRepository
{
public:
    explicit OperatorRepositoryImpl(std::shared_ptr<OperatorRemoteDataSource>) {}
};
