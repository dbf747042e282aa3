#pragma once

#include "core/records/record_repository.h"
#include "features/trades_person/trades_person_record.h"

using TradePersonRepository = RecordRepository<TradesPersonRecord>;
