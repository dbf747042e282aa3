#pragma once

#include "core/records/record_remote_data_source.h"
#include "features/trades_person/trades_person_record.h"

using TradePersonRemoteDataSource = RecordRemoteDataSource<TradesPersonRecord>;
