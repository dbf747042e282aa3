#pragma once

#include "core/records/record_repository.h"
#include "features/trade_person/trades_person_record.h"

using TradePersonRepository = RecordRepository<TradesPersonRecord>;
