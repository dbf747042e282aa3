/*
 * Implements the operator trades persons' repository as an empty class that accepts its data
 * source but does not hold on to it.
 */
#pragma once

#include "features/operator_trades_person/data/data_sources/operator_trades_person_remote_data_source.h"
#include "features/operator_trades_person/domain/repositories/operator_trades_person_repository.h"

#include <memory>

class OperatorTradesPersonRepositoryImpl : public OperatorTradesPersonRepository
{
public:
    explicit OperatorTradesPersonRepositoryImpl(std::shared_ptr<OperatorTradesPersonRemoteDataSource>) {}
};
