#pragma once

#include "core/records/record_remote_data_source_impl.h"
#include "features/trades_person/data/data_sources/trade_person_remote_data_source.h"

// The trades persons under "/api/TradesPersons"; failures go to the logger.
class TradePersonRemoteDataSourceImpl : public RecordRemoteDataSourceImpl<TradesPersonRecord>
{
public:
    explicit TradePersonRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);
};
