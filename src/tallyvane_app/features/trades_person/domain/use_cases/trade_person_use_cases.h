#pragma once

#include "core/records/record_use_cases.h"
#include "features/trades_person/domain/repositories/trade_person_repository.h"

using GetTradePersonsUseCase = GetRecordsUseCase<TradesPersonRecord, RecordList::active>;
using GetArchivedTradePersonsUseCase = GetRecordsUseCase<TradesPersonRecord, RecordList::archived>;
using CreateTradePersonUseCase = CreateRecordUseCase<TradesPersonRecord>;
using UpdateTradesPersonUseCase = UpdateRecordUseCase<TradesPersonRecord>;
using DeleteTradePersonUseCase = RecordTextActionUseCase<TradesPersonRecord, RecordTextAction::remove>;
using ArchiveTradePersonUseCase = RecordTextActionUseCase<TradesPersonRecord, RecordTextAction::archive>;
using UnarchiveTradesPersonUseCase = UnarchiveRecordUseCase<TradesPersonRecord>;
