#pragma once

#include "core/records/record_use_cases.h"
#include "features/reader/domain/repositories/reader_repository.h"

using GetReadersUseCase = GetRecordsUseCase<ReaderRecord, RecordList::active>;
using GetArchivedReadersUseCase = GetRecordsUseCase<ReaderRecord, RecordList::archived>;
using CreateReaderUseCase = CreateRecordUseCase<ReaderRecord>;
using UpdateReaderUseCase = UpdateRecordUseCase<ReaderRecord>;
using DeleteReaderUseCase = RecordTextActionUseCase<ReaderRecord, RecordTextAction::remove>;
using ArchiveReaderUseCase = RecordTextActionUseCase<ReaderRecord, RecordTextAction::archive>;
using UnarchiveReaderUseCase = UnarchiveRecordUseCase<ReaderRecord>;
