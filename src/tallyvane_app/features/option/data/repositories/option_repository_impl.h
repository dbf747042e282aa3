/*
 * Gives the options repository interface a concrete type that depends on the data source's
 * interface alone.
 */
#pragma once

#include "features/option/data/data_sources/option_remote_data_source.h"
#include "features/option/domain/repositories/option_repository.h"

#include <memory>

class OptionRepositoryImpl : public OptionRepository
{
public:
    explicit OptionRepositoryImpl(std::shared_ptr<OptionRemoteDataSource>) {}
};
