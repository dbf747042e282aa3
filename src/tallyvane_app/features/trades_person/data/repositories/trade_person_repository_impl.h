/*
 * Names the generic record repository for trades persons and takes over its constructors, with no
 * behaviour of its own.
 */
#pragma once

#include "core/records/record_repository_impl.h"
#include "features/trades_person/data/data_sources/trade_person_remote_data_source.h"
#include "features/trades_person/domain/repositories/trade_person_repository.h"

class TradePersonRepositoryImpl : public RecordRepositoryImpl<TradesPersonRecord>
{
public:
    using RecordRepositoryImpl::RecordRepositoryImpl;
};
