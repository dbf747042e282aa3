/*
 * Meets the securities repository interface; the data source given to its constructor is not kept.
 */
#pragma once

#include "features/securities/data/data_sources/security_remote_data_source.h"
#include "features/securities/domain/repositories/security_repository.h"

#include <memory>

class SecurityRepositoryImpl : public SecurityRepository
{
public:
    explicit SecurityRepositoryImpl(std::shared_ptr<SecurityRemoteDataSource>) {}
};
