/*
 * Gives the repository interface a concrete type; its constructor takes the data source by
 * interface, so it does not depend on the implementation behind it.
 */
#pragma once

#include "features/operator_work_centre/data/data_sources/operator_work_centre_remote_data_source.h"
#include "features/operator_work_centre/domain/repositories/operator_work_centre_repository.h"

#include <memory>

class OperatorWorkCentreRepositoryImpl : public OperatorWorkCentreRepository
{
public:
    explicit OperatorWorkCentreRepositoryImpl(std::shared_ptr<OperatorWorkCentreRemoteDataSource>) {}
};
